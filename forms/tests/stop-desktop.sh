#!/usr/bin/env bash
# Test clean-up: stops the window manager and the X server that start-desktop.sh started, by
# their PIDs (only while those still name the same programs), and removes the fixture folder.
# Usage: stop-desktop.sh <fixture folder>
set -euo pipefail
fixture="$1"
for program in openbox Xvfb; do
    pidfile="$fixture/$program.pid"
    [[ -f "$pidfile" ]] || continue
    pid="$(cat "$pidfile")"
    running() { [[ "$(cat "/proc/$pid/comm" 2>/dev/null)" == "$program" ]]; }
    running && kill "$pid"
    for _ in $(seq 50); do
        running || break
        sleep 0.1
    done
    if running; then kill -9 "$pid"; fi
done
rm -rf "$fixture"
