#!/usr/bin/env bash
# Checks the installed completions of bash, zsh and fish against the
# installed hostmuster-cli: each offers exactly the options of --help and the
# armies of --list-armies, and completes a few prefixes as a user would see
# them. The files are written by hand, so this is what keeps them in step.
# Usage: check_completions.sh STAGE BINDIR DATADIR (the last two relative)
# Exits 77 (skipped) when a shell is missing; scripts/setup installs them.
set -uo pipefail
stage=$1
cli=$stage/$2/hostmuster-cli
datadir=$stage/$3
bash_file=$datadir/bash-completion/completions/hostmuster-cli
zsh_file=$datadir/zsh/vendor-completions/_hostmuster-cli
fish_file=$datadir/fish/vendor_completions.d/hostmuster-cli.fish
bash_completion=/usr/share/bash-completion/bash_completion

for needed in "$bash_completion" "$(command -v zsh)" "$(command -v fish)"; do
  if [ ! -e "$needed" ]; then
    echo "skipped: bash-completion, zsh and fish are needed (scripts/setup)"
    exit 77
  fi
done

for file in "$bash_file" "$zsh_file" "$fish_file"; do
  [ -f "$file" ] || { echo "FAIL not installed: $file"; exit 1; }
done

failures=0
# expect WHAT EXPECTED ACTUAL: the two word lists, one word a line, must match
# in any order.
expect() {
  local expected actual
  expected=$(sort <<<"$2")
  actual=$(sort <<<"$3")
  if [ "$expected" != "$actual" ]; then
    echo "FAIL $1"
    diff <(echo "$expected") <(echo "$actual") | sed 's/^/    /'
    failures=$((failures + 1))
  fi
}

# The long options of --help, and -h.
help_options=$("$cli" --help | grep -oE '^  (-h, )?--[a-z-]+' | grep -oE -- '-h|--[a-z-]+')
long_options=$(grep -- '^--' <<<"$help_options")
armies=$("$cli" --list-armies | cut -f2)
[ -n "$long_options" ] && [ "$(wc -l <<<"$armies")" -eq 13 ] ||
  { echo "FAIL cannot read --help or --list-armies"; exit 1; }

# bash: the completion function runs on a command line given as words, as
# bash hands it over after Tab; each offered word is printed on its own line.
bash_complete() {
  bash --norc --noprofile -c '
    source "$1" && source "$2" || exit 1
    shift 2
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _hostmuster_cli hostmuster-cli "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
    printf "%s\n" "${COMPREPLY[@]}"' - "$bash_completion" "$bash_file" \
    hostmuster-cli "$@"
}
expect "bash: -" "$help_options" "$(bash_complete -)"
expect "bash: --a" $'--army\n--army-file\n--answer\n--accept' "$(bash_complete --a)"
expect "bash: --army (every army, spaces escaped)" \
  "$(while read -r army; do printf '%q\n' "$army"; done <<<"$armies")" \
  "$(bash_complete --army '')"
expect "bash: --army Da" $'Daemon\\ Chaos\nDark\\ Elf' "$(bash_complete --army Da)"
expect "bash: --army \"Da" $'"Daemon Chaos"\n"Dark Elf"' "$(bash_complete --army '"Da')"
expect "bash: --army 'Hi" "'High Elf'" "$(bash_complete --army "'Hi")"
expect "bash: --max" $'normal\ndouble' "$(bash_complete --max '')"
expect "bash: --min" $'normal\nhalf' "$(bash_complete --min '')"
expect "bash: --format" $'text\njson\nmarkdown\nhtml' "$(bash_complete --format '')"
expect "bash: --seed takes a number" "" "$(bash_complete --seed '')"
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
touch "$files/list one.hostmuster.json" "$files/other.txt"
for option in --output --verify --own --army-file --answer --reveal --accept --secrets; do
  expect "bash: $option offers files" \
    $'list one.hostmuster.json\nother.txt' \
    "$(cd "$files" && bash_complete "$option" '')"
done

# zsh: an interactive zsh on a pseudo-terminal completes the line after Tab;
# a wrapper round compadd prints the words each call offers (some words
# twice, as _describe tries them before it adds them).
zsh_complete() {
  zsh -f -c '
    zmodload zsh/zpty || exit 1
    zpty z zsh -f -i
    zpty -w z "fpath=($1 \$fpath); autoload -Uz compinit; compinit -u -D"
    zpty -w z "_end() { compstate[insert]=; compstate[list]= }; comppostfuncs=(_end)"
    zpty -w z "compadd() { builtin compadd -O m \"\$@\"; print -r -- \"<<\${(pj:\\n:)m}>>\"; builtin compadd \"\$@\" }"
    zpty -w z "PROMPT=; print -r -- READY\$((6*7))"
    zpty -r z line "*READY42*"
    zpty -w -n z "$2"$'"'"'\t'"'"'
    while zpty -r -t z line || { sleep 0.3; zpty -r -t z line; }; do
      print -rn -- "$line"
    done
    zpty -d z' - "$(dirname "$zsh_file")" "hostmuster-cli $1" |
    tr -d '\r' | tr '\n' '\1' | grep -ao '<<[^>]*>>' | tr '\1' '\n' |
    sed 's/^<<//; s/>>$//' | grep -v '^$' | sort -u
}
expect "zsh: --" "$long_options" "$(zsh_complete --)"
expect "zsh: --army (every army)" "$armies" "$(zsh_complete '--army ')"
expect "zsh: --army Da" $'Daemon Chaos\nDark Elf' "$(zsh_complete '--army Da')"
expect "zsh: --max" $'normal\ndouble' "$(zsh_complete '--max ')"
expect "zsh: --format" $'text\njson\nmarkdown\nhtml' "$(zsh_complete '--format ')"

# fish: complete -C completes a command line without a terminal.
fish_complete() {
  fish --no-config -c 'source $argv[1]; complete -C $argv[2]' \
    "$fish_file" "hostmuster-cli $1" | cut -f1
}
expect "fish: -" "$help_options" "$(fish_complete -)"
expect "fish: --army (every army)" "$armies" "$(fish_complete '--army ')"
expect "fish: --army Da" $'Daemon Chaos\nDark Elf' "$(fish_complete '--army Da')"
expect "fish: --max" $'normal\ndouble' "$(fish_complete '--max ')"
expect "fish: --format" $'text\njson\nmarkdown\nhtml' "$(fish_complete '--format ')"
expect "fish: --output offers files" \
  $'list one.hostmuster.json\nother.txt' \
  "$(cd "$files" && fish_complete '--output ')"

if [ "$failures" -ne 0 ]; then
  echo "$failures completion check(s) failed"
  exit 1
fi
echo "bash, zsh and fish complete every option and army of hostmuster-cli"
