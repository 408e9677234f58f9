# shellcheck shell=bash
# What ./run, ./check and their scripts share. Sourcing it moves to the top of the repository.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck disable=SC2034
bin=$PWD/build/release/bin

say() { printf '==> %s\n' "$*"; }

fail() {
    printf '%s: %s\n' "${0##*/}" "$*" >&2
    exit 1
}

as_root() {
    if ((EUID == 0)); then
        "$@"
    else
        command -v sudo >/dev/null || fail "installing packages needs root, and there is no sudo"
        sudo "$@"
    fi
}

install_packages() {
    command -v dpkg-query >/dev/null || fail "this needs Debian; scripts/packages.txt lists what the build uses"
    local package missing=()
    while read -r package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null) =~ (^|[[:space:]])installed ]] ||
            missing+=("$package")
    done < <(grep -Ev '^(#|$)' scripts/packages.txt)
    ((${#missing[@]})) || return 0

    say "Installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=300 "${missing[@]}"
}

# build PRESET
build() {
    say "Building build/$1"
    [[ -f build/$1/build.ninja ]] || cmake --preset "$1" --log-level=WARNING
    cmake --build --preset "$1" --parallel "$(nproc)"
}

# stop_on_exit PID: ends that process, and waits for it, however this script ends.
started=()
stop_on_exit() {
    started=("$1" "${started[@]}")
    trap stop_started EXIT
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

stop_started() {
    local pid
    for pid in "${started[@]}"; do
        if kill "$pid" 2>/dev/null; then
            wait "$pid" || true
        fi
    done
}

# start_sandbox FOLDER: starts a sandbox, and sets up the environment so that a client started from here
# talks to it. Both keep their data in FOLDER.
start_sandbox() {
    local state=$1/sandbox output setting
    exec {output}< <(exec "$bin/tirrasol-sandbox" --state "$state")
    stop_on_exit $!
    read -r -t 60 -u "$output" || fail "the sandbox did not start"
    say "$REPLY"

    while read -r setting; do
        export "${setting?}"
    done <"$state/env"
    export TIRRASOL_DATA_DIR=${TIRRASOL_DATA_DIR:-$1/client}

    if [[ -s $state/accounts.txt ]]; then
        say "Demo accounts"
        cat "$state/accounts.txt"
    fi
}
