#!/usr/bin/env bash
# run-under-xvfb.sh PROGRAM [ARGS...]
# Runs one test program under an X server of its own, so that activation, keyboard focus and
# window placement are those of a real window system: Xvfb at 1920x1080x24 with no window
# manager, on a display number that Xvfb itself finds free (-displayfd), reachable only with a
# cookie of this run. The server is stopped when the program ends, whichever way it ends.
set -uo pipefail
[ $# -ge 1 ] || { echo "usage: $0 PROGRAM [ARGS...]" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/mirtak-xvfb.XXXXXX") || exit 1
xvfb_pid=
test_pid=
stop() {
    [ -n "$test_pid" ] && kill "$test_pid" 2>/dev/null
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

auth="$work/Xauthority"
: >"$auth"
mkdir -m 700 "$work/runtime"
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
# The server takes every cookie of the file whatever display it names; the clients look for
# their display's number, which is added once the server has told it.
xauth -q -f "$auth" add :0 . "$cookie" || exit 1

# -terminate: should this script be killed outright, the server still goes when the program does.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -auth "$auth" -terminate \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!

display=
for _ in $(seq 1 200); do
    if IFS= read -r line <"$work/display" 2>/dev/null && [ -n "$line" ]; then
        display=$line
        break
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
done
if [ -z "$display" ]; then
    echo "run-under-xvfb: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
xauth -q -f "$auth" add ":$display" . "$cookie" || exit 1

export DISPLAY=":$display" XAUTHORITY="$auth" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
unset WAYLAND_DISPLAY
"$@" &
test_pid=$!
wait "$test_pid"
rc=$?
test_pid=
exit "$rc"
