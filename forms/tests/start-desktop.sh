#!/usr/bin/env bash
# Test set-up: an X server (Xvfb) with the openbox window manager, for the tests of what depends
# on a window manager: painting before the message loop, frames, window types. Xvfb takes a
# display no other server uses and the number is written to <fixture folder>/display.
# Usage: start-desktop.sh <fixture folder>   (made afresh; stop-desktop.sh stops both and removes it)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
fixture="$1"

"$here/stop-desktop.sh" "$fixture"
mkdir -p "$fixture/home"

# -displayfd: the server picks the first free display itself and writes its number once it
# accepts connections. Its output goes to a log, so that CTest does not wait on it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fixture/display" \
    >"$fixture/xvfb.log" 2>&1 </dev/null &
echo $! >"$fixture/Xvfb.pid"
for _ in $(seq 600); do
    [[ -s "$fixture/display" ]] && break
    sleep 0.1
done
if [[ ! -s "$fixture/display" ]]; then
    echo "Xvfb did not start:" >&2
    cat "$fixture/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(tr -d '[:space:]' <"$fixture/display")"

# Openbox's own configuration only, never the user's.
HOME="$fixture/home" XDG_CONFIG_HOME="$fixture/home/.config" openbox --sm-disable \
    >"$fixture/openbox.log" 2>&1 </dev/null &
echo $! >"$fixture/openbox.pid"
for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && exit 0
    sleep 0.1
done
echo "openbox did not start on $DISPLAY:" >&2
cat "$fixture/openbox.log" >&2
exit 1
