#!/usr/bin/env bash
# Fails, naming the files, when clang-format would change any tracked C++ source.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
echo "== clang-format $(clang-format --version | grep -o '[0-9][0-9.]*' | head -n 1)"
git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run --Werror
