# bash completion for hostmuster-cli                       -*- shell-script -*-
# Keep the options and the armies in step with `hostmuster-cli --help` and
# `--list-armies`; the install tests compare them.

# Adds each word of $2... that extends the typed word $1 to COMPREPLY,
# quoted the way the typed word opens: "Dark Elf", 'Dark Elf' or Dark\ Elf,
# so that a name with a space stays one argument.
_hostmuster_cli_words()
{
    local typed=$1 word quoted
    shift
    for word; do
        case $typed in
            \"*) quoted="\"$word\"" ;;
            \'*) quoted="'$word'" ;;
            *) printf -v quoted %q "$word" ;;
        esac
        [[ $quoted == "$typed"* ]] && COMPREPLY+=("$quoted")
    done
}

_hostmuster_cli()
{
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
        --army | --export-army)
            _hostmuster_cli_words "$cur" Dwarf Empire Undead Chaos Orc \
                "High Elf" Kislev Brettonian Lizardmen Vampire \
                "Daemon Chaos" "Dark Elf" Skaven
            return
            ;;
        --max)
            _hostmuster_cli_words "$cur" normal double
            return
            ;;
        --min)
            _hostmuster_cli_words "$cur" normal half
            return
            ;;
        --format)
            _hostmuster_cli_words "$cur" text json markdown html
            return
            ;;
        --output | --verify | --own | --army-file | --answer | --reveal | \
            --accept | --secrets | --lists)
            _filedir
            return
            ;;
        --forget)
            _hostmuster_cli_words "$cur" finished
            return
            ;;
        --points | --seed | --runs | --jobs | --keep | --opponent)
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        _hostmuster_cli_words "$cur" --army --army-file --points --no-magic --orb \
            --honours --max --min --seed --runs --stats --jobs --format \
            --output --own --keep --verify --list-armies --export-army \
            --offer --opponent --answer --reveal --accept --secrets --lists \
            --forget -h --help --version
    fi
} &&
    complete -F _hostmuster_cli hostmuster-cli

# ex: filetype=sh
