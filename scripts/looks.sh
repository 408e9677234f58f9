#!/usr/bin/env bash
# Plays tests/journeys/looks.drive in each language at the design size and in English at two larger sizes,
# each against a sandbox of its own, and keeps the screenshots in build/looks/LANG-WxH/ to be looked at.
#
# Usage: scripts/looks.sh [LANG-WxH...]   all runs, or only these (such as ru-800x442)
# LOOKS_BUILD names the build folder whose programs play (default build/release); LOOKS_JOBS how many runs
# go at once (default 3).

# shellcheck source=scripts/common.sh
source "$(dirname "$0")/common.sh"

build_folder=$(realpath -m "${LOOKS_BUILD:-build/release}")
bin=$build_folder/bin
journey=$PWD/tests/journeys/looks.drive
output=$PWD/build/looks
all_runs=(en-800x442 ru-800x442 cn-800x442 pt-800x442 de-800x442 en-1280x720 en-1920x1080)

# The start screen's button and the system's language, by the code of each language.
declare -A buttons=([en]=eng [ru]=rus [cn]=cn [pt]=pt [de]=de)
declare -A locales=([en]=en [ru]=ru [cn]=zh_CN [pt]=pt [de]=de)

# sandbox_command NAME FIELDS: one of the sandbox's control commands, a POST of JSON over TLS that openssl,
# which the build needs anyway, sends.
sandbox_command() {
    local request='POST /_sandbox/%s HTTP/1.1\r\nHost: %s\r\nContent-Type: application/json\r\n' reply
    request+='Content-Length: %d\r\nConnection: close\r\n\r\n%s'
    # shellcheck disable=SC2059 # the request is the format
    if ! reply=$(printf "$request" "$1" "$TIRRASOL_WEB_HOST" "${#2}" "$2" |
        openssl s_client -quiet -verify_return_error -verify_ip "${TIRRASOL_WEB_HOST%:*}" \
            -CAfile "$TIRRASOL_CA_FILE" -connect "$TIRRASOL_WEB_HOST" 2>/dev/null) ||
        [[ $reply != 'HTTP/1.1 200 '* ]]; then
        fail "the sandbox did not take the command $1 $2"
    fi
}

# The client reads its commands from one pipe and answers each with a line on another; it ends at the end
# of its input.
start_client() {
    local setting
    for setting; do
        export "${setting?}"
    done
    rm -f "$state/commands" "$state/answers"
    mkfifo "$state/commands" "$state/answers"
    "$bin/tirrasol-drive" --size "$size" <"$state/commands" >"$state/answers" 2>>"$state/client.log" &
    client_pid=$!
    exec {client_in}>"$state/commands" {client_out}<"$state/answers"
}

stop_client() {
    [[ -n $client_pid ]] || return 0
    exec {client_in}>&- {client_out}<&-
    wait "$client_pid" || true
    client_pid=''
}

# play LANG WxH: the whole journey, from nothing, into build/looks/LANG-WxH.
play() {
    local language=$1 size=$2 folder=$output/$1-$2 state line number=0 failures=0 reply
    state=$folder/state
    rm -rf "$folder"
    mkdir -p "$state"
    unset TIRRASOL_DATA_DIR
    export TIRRASOL_CAMERA=pattern LANGUAGE=${locales[$language]}
    start_sandbox "$state" >"$state/sandbox.log"
    cd "$folder"

    local pending=() client_pid='' client_in client_out rest
    while IFS= read -r line; do
        ((++number))
        line=${line//@lang@/${buttons[$language]}}
        rest=${line#\#! * }
        case $line in
        '#! restart'*)
            stop_client
            read -r -a pending <<<"${line#'#! restart'}"
            ;;
        '#! script '*)
            sandbox_command script "{\"path\":\"${rest%% *}\",\"body\":\"$(printf '%s' "${rest#* }" | base64 -w0)\"}"
            ;;
        '#! delay '*) sandbox_command script "{\"path\":\"${rest%% *}\",\"delay\":${rest#* }}" ;;
        '' | '#'*) ;;
        *)
            [[ -n $client_pid ]] || start_client "${pending[@]}"
            printf '%s\n' "$line" >&"$client_in"
            IFS= read -r reply <&"$client_out" || fail "$language-$size: the client ended at line $number"
            printf '%s\n' "$reply" >>"$state/replies.jsonl"
            if [[ $reply != '{"ok":true'* ]]; then
                ((++failures))
                printf '%s line %d: %s -> %s\n' "$language-$size" "$number" "$line" "$reply" >&2
            fi
            ;;
        esac
    done <"$journey"
    stop_client
    ((failures == 0)) || fail "$language-$size: $failures commands failed"
}

runs=("$@")
((${#runs[@]})) || runs=("${all_runs[@]}")
for run in "${runs[@]}"; do
    [[ $run =~ ^([a-z]+)-([0-9]+x[0-9]+)$ && -n ${buttons[${BASH_REMATCH[1]}]:-} ]] ||
        fail "unknown run $run; the runs are ${all_runs[*]}"
done
[[ -x $bin/tirrasol-drive && -x $bin/tirrasol-sandbox ]] || fail "$build_folder has not been built"
parallel=${LOOKS_JOBS:-3}
[[ $parallel =~ ^[1-9][0-9]*$ ]] || fail "LOOKS_JOBS must be a positive whole number"

started_at=$SECONDS
failed=0
for run in "${runs[@]}"; do
    while (($(jobs -rp | wc -l) >= parallel)); do
        wait -n || failed=1
    done
    say "Playing $run"
    (play "${run%%-*}" "${run#*-}") &
done
while (($(jobs -rp | wc -l))); do
    wait -n || failed=1
done
say "The screenshots are in $output ($((SECONDS - started_at)) s)"
((failed == 0)) || fail "some runs did not play to the end; each one's state folder has its replies and log"
