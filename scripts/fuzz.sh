#!/usr/bin/env bash
# Builds the asan preset's fuzzers and runs each for a bounded time on a seed corpus made from
# the shared RTF corpus (RICHTEXT_CORPUS, else ../shared/rtf-corpus where present),
# richtext/fuzz/seeds and the documents of the codec's regression tests.
# Fails on any crash, leak, timeout or UBSan report.
#   scripts/fuzz.sh [seconds-per-fuzzer]     default 45
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-45}"
fuzzers=(richtext_read_fuzzer richtext_roundtrip_fuzzer)
cd "$root"

cmake --preset asan -G Ninja >/dev/null
cmake --build --preset asan -j 8 --target "${fuzzers[@]}" richtext_tests

rtf_corpus="${RICHTEXT_CORPUS:-$root/../shared/rtf-corpus}"
if [[ -n "${RICHTEXT_CORPUS:-}" && ! -d "$rtf_corpus" ]]; then
    echo "no RTF corpus at $rtf_corpus, the folder RICHTEXT_CORPUS names" >&2
    exit 1
fi
seed_folders=("$root/richtext/fuzz/seeds")
if [[ -d "$rtf_corpus" ]]; then
    seed_folders+=("$rtf_corpus")
fi

seeds="$(mktemp -d)"
trap 'rm -rf "$seeds"' EXIT
# Small files only: big seeds slow every mutation down. Numbered, as many share a name.
count=0
while IFS= read -r -d '' file; do
    cp "$file" "$seeds/seed-$count.rtf"
    count=$((count + 1))
done < <(find "${seed_folders[@]}" -name '*.rtf' -size -64k -print0)
RICHTEXT_SEED_FOLDER="$seeds" "$root/build/asan/richtext/tests/richtext_tests" \
    --gtest_filter=RegressionSeeds.WrittenForTheFuzzers >/dev/null
echo "== $(find "$seeds" -type f | wc -l) seeds"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
for fuzzer in "${fuzzers[@]}"; do
    corpus="$(mktemp -d)"
    cp "$seeds"/* "$corpus"/
    echo "== $fuzzer: ${seconds} s"
    status=0
    "$root/build/asan/richtext/fuzz/$fuzzer" "$corpus" -dict="$root/richtext/fuzz/rtf.dict" \
        -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$root/build/asan/$fuzzer-" 2>"$corpus.log" || status=$?
    tail -n 12 "$corpus.log"
    rm -rf "$corpus" "$corpus.log"
    if ((status != 0)); then
        echo "$fuzzer failed (status $status); see build/asan/$fuzzer-*" >&2
        exit "$status"
    fi
done
