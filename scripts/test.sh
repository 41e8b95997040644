#!/usr/bin/env bash
# Installs, builds (warnings as errors) and runs every test of the collection.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/setup.sh" ci
export QT_QPA_PLATFORM=offscreen
cd "$(dirname "$here")"
ctest --preset ci -j "$(nproc)"
