#!/usr/bin/env bash
# Runs the installed quillow in a terminal of its own (tmux, no display), twice. From an empty
# folder: the title screen; Enter loads the Russian letters, which it can only find in the
# installed data folder, so the main menu must come; Esc ends it with status 0 and the folder
# stays empty. From a folder made read-only before the start (a tmpfs remounted read-only; the
# script runs as root): `lists` reads it, a list is looked at, a new list meets the
# write-protected message, and the program ends with status 0, the folder as it was.
set -euo pipefail
program="${1:-quillow}"
folder=$(mktemp -d)
readOnly=$(mktemp -d)
status="$folder.status"
run=0
tmux_() { tmux -L "quillow-installed-$$-$run" -f /dev/null "$@"; }
cleanUp() {
  tmux_ kill-server 2>/dev/null || true
  # The pane's shell may still stand in the folder for a moment after its server is told to end.
  if mountpoint -q "$readOnly"; then
    for _ in $(seq 40); do umount "$readOnly" 2>/dev/null && break; sleep 0.05; done
    mountpoint -q "$readOnly" && umount -l "$readOnly"
  fi
  rm -rf "$folder" "$readOnly" "$status"
}
trap cleanUp EXIT
waitFor() {
  for _ in $(seq 200); do
    tmux_ capture-pane -p -t q | grep -qF "$1" && return 0
    sleep 0.05
  done
  echo "\"$1\" did not come; the screen:"
  tmux_ capture-pane -p -t q
  return 1
}
# Starts the program in `$1` in a tmux server of its own; `step KEYS TEXT` sends keys and waits
# for the text.
start() {
  rm -f "$status"
  tmux_ kill-server 2>/dev/null || true
  run=$((run + 1))
  tmux_ new-session -d -s q -x 80 -y 25 -c "$1" \
    "env -u DISPLAY -u WAYLAND_DISPLAY $program; echo \$? > '$status'; sleep 30"
}
step() {
  [ -z "$1" ] || tmux_ send-keys -t q $1
  waitFor "$2"
}
ended() {
  for _ in $(seq 200); do [ -s "$status" ] && break; sleep 0.05; done
  [ "$(cat "$status" 2>/dev/null)" = "0" ] || { echo "quillow ended with status '$(cat "$status" 2>/dev/null)'"; exit 1; }
}

start "$folder"
step "" "Press <Enter> to begin."
step Enter "<1> test yourself?"
tmux_ send-keys -t q Escape
ended
# Only the folder's lock file may be left: a start that only looks writes nothing else.
left=$(ls -A "$folder" | grep -vx QUILLOW.LCK || true)
[ -z "$left" ] || { echo "quillow left files in the empty folder:"; echo "$left"; exit 1; }
echo "the installed quillow ran from an empty folder with the installed blank1.rus"

mount -t tmpfs -o size=256k,mode=0755 tmpfs "$readOnly"
printf 'yes,\x86a,no,\x95e\x98,' > "$readOnly/RUSS1.DAT"
mount -o remount,ro "$readOnly"
# The folder as ls shows it without its ".." line: the parent's link count moves whenever any
# other program makes a folder in the temporary folder.
folderState() { ls -la --time-style=+ "$readOnly" | grep -v ' \.\.$'; sha256sum "$readOnly/RUSS1.DAT"; }
before=$(folderState)
listed=$(cd "$readOnly" && "$program" lists)
[ "$listed" = "1   2 pairs  yes = да" ] || { echo "quillow lists in the read-only folder gave: $listed"; exit 1; }
start "$readOnly"
step "" "Press <Enter> to begin."
step Enter "<2> do file management?"
step 2 "<4> look at a word list?"
step 4 "Which file do you want to look at?"
step "1 Enter" "You are looking at Russ1.DAT"
step Enter "<4> look at a word list?"
step 1 "What number file do you want this file to be?"
step "5 Enter" "The new file will be called   Russ5.DAT"
step Enter "Your disk is write protected."
step Escape "<4> look at a word list?"
step Escape "<2> do file management?"
tmux_ send-keys -t q Escape
ended
[ "$(folderState)" = "$before" ] ||
  { echo "the read-only folder changed"; exit 1; }
echo "the installed quillow looked at a read-only folder and refused to write in it"
