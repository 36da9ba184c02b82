#!/usr/bin/env zsh
# The zsh completion the build wrote, loaded by zsh's own completion system in an interactive
# zsh on a pseudo-terminal (zpty): every match it offers on a Tab, caught as compadd adds it,
# for a line typed so far, in a folder with one subfolder and one file.
emulate -L zsh
setopt err_return pipe_fail
script=${1:A}
[[ -s $script ]] || { print "no completion script at $script"; exit 1 }
folder=$(mktemp -d)
completions=$(mktemp -d)
trap 'zpty -d tab 2>/dev/null; rm -rf -- $folder $completions' EXIT
mkdir $folder/sub
touch $folder/deck.txt
cp -- $script $completions/_quillow
# A zsh of no one's settings, with zsh's completion system and this script on its fpath. Its
# compadd prints each match it is given, one a line, after a mark, and then adds it as usual;
# Tab completes and then prints a numbered mark of its own, so that nothing more is typed
# while a completion runs.
cat >$completions/setup.zsh <<'SETUP'
PS1=''; PS2=''; unsetopt beep
autoload -Uz compinit && compinit -u -D
compadd() {
  if (( ${@[(I)-[ODA]*]} == 0 )); then
    local -a got
    builtin compadd -O got "$@"
    print -rl -- "" "<match>"${^got}
  fi
  builtin compadd "$@"
}
typeset -i tabs=0
complete-and-mark() { zle expand-or-complete; tabs+=1; print -rl -- "" "<tabbed>$tabs" }
zle -N complete-and-mark
bindkey '^I' complete-and-mark
zstyle ':completion:*' list-prompt ''
zstyle ':completion:*' menu no
SETUP
zmodload zsh/zpty
zpty tab zsh -f -i
zpty -w tab "cd ${(q)folder}; fpath=(${(q)completions} \$fpath); source ${(q)completions}/setup.zsh"
# Read the pseudo-terminal until `mark` has been printed as a line (the line typed shows it
# in quotes).
read_until() {
  local mark=$1 chunk
  out=
  while zpty -r tab chunk; do
    out+=$chunk
    [[ $out == *"$mark"$'\r'* || $out == *"$mark"$'\n'* ]] && return 0
  done
  return 1
}
local out
zpty -w tab "print '<ready>'"
read_until '<ready>'
failures=0
typeset -i run=0
# The line typed, and the matches it offers, blank-separated.
expect() {
  local line=$1 want=$2
  run+=1
  zpty -w -n tab "$line"$'\t'
  read_until "<tabbed>$run"
  local offered=$out
  zpty -w -n tab $'\C-u'"print '<end>$run'"$'\n'
  read_until "<end>$run"
  out=$offered
  local -a got
  got=(${(ou)${(M)${(f)out//$'\r'/}:#<match>*}#<match>})
  local -a wanted
  wanted=(${(o)=want})
  if [[ "${got[*]}" != "${wanted[*]}" ]]; then
    print -r -- "'$line': offered '${got[*]}', not '${wanted[*]}'"
    failures+=1
  fi
}
expect "quillow " "due export history import lists progress review say"
expect "quillow ex" "export"
# A command's own options, and then the program's.
expect "quillow export --" "--format --plain --replace --completion --fullscreen --help --lists
  --scale --speak --terminal --user-lists --version --window"
expect "quillow lists --f" "--fullscreen"
expect "quillow due 1 --a" "--all"
expect "quillow export 1 --format " "csv kvtml tsv"
expect "quillow import --enc" "--encoding"
expect "quillow import de" "deck.txt"
expect "quillow --lists " "sub"
expect "quillow --completion " "bash zsh"
(( failures == 0 )) || exit 1
print "zsh completion: every line offered what it should"
