#!/usr/bin/env bash
# Runs the installed quillow from an empty folder in a terminal of its own (tmux, no display):
# the title screen; Enter loads the Russian letters, which it can only find in the installed
# data folder, so the main menu must come; Esc ends it with status 0 and the folder stays empty.
set -euo pipefail
program="${1:-quillow}"
folder=$(mktemp -d)
status="$folder.status"
socket="quillow-installed-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$folder" "$status"' EXIT
cd "$folder"
tmux_ new-session -d -s q -x 80 -y 25 \
  "env -u DISPLAY -u WAYLAND_DISPLAY $program; echo \$? > '$status'; sleep 30"
waitFor() {
  for _ in $(seq 200); do
    tmux_ capture-pane -p -t q | grep -qF "$1" && return 0
    sleep 0.05
  done
  echo "\"$1\" did not come; the screen:"
  tmux_ capture-pane -p -t q
  return 1
}
waitFor "Press <Enter> to begin."
tmux_ send-keys -t q Enter
waitFor "<1> test yourself?"
tmux_ send-keys -t q Escape
for _ in $(seq 200); do [ -s "$status" ] && break; sleep 0.05; done
[ "$(cat "$status" 2>/dev/null)" = "0" ] || { echo "quillow ended with status '$(cat "$status" 2>/dev/null)'"; exit 1; }
[ -z "$(ls -A "$folder")" ] || { echo "quillow left files in the empty folder:"; ls -A "$folder"; exit 1; }
echo "the installed quillow ran from an empty folder with the installed blank1.rus"
