#!/usr/bin/env bash
# Starts the real client on the current X display: its window must appear, and it must end cleanly when asked.

# shellcheck source=scripts/common.sh
source "$(dirname "$0")/common.sh"

folder=$PWD/build/window
rm -rf "$folder"
unset TIRRASOL_DATA_DIR
start_sandbox "$folder"

QT_QPA_PLATFORM=xcb "$bin/tirrasol" --size 960x540 &
client=$!
stop_on_exit $client

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tirrasol$') || fail "no window appeared"
[[ $(xdotool getwindowgeometry "$window") == *960x540* ]] || fail "the window does not have the size asked for"

kill -TERM $client || fail "the client ended by itself"
if ! timeout 30 tail --pid=$client --sleep-interval=0.1 -f /dev/null; then
    kill -KILL $client
    fail "the client did not end when asked"
fi
wait $client || fail "the client ended with status $?"
say "The window opened and closed cleanly"
