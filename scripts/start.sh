#!/usr/bin/env bash
# Installs, builds and starts one program of the collection (Jotbook unless another is named).
# Usage: scripts/start.sh [Jotbook|number|abacor|mediadeck|timesbox|first]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program="${1:-Jotbook}"
"$here/setup.sh" default
exec "$(dirname "$here")/build/default/$program/$program"
