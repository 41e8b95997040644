#!/usr/bin/env bash
# Test clean-up: removes the fixture folder that make-samples.sh made.
# Usage: remove-fixture.sh <fixture folder>
set -euo pipefail
rm -rf "$1"
