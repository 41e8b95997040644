#!/usr/bin/env bash
# Test clean-up: stops the sound server that start-audio.sh started, by its PID, and removes
# the fixture folder.
# Usage: stop-audio.sh <fixture folder>
set -euo pipefail
fixture="$1"
pidfile="$fixture/runtime/pulse/pid"
if [[ -f "$pidfile" ]]; then
    pid="$(cat "$pidfile")"
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
fi
rm -rf "$fixture"
