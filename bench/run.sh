#!/usr/bin/env bash
# Benchmarks of the RTF codec on the generated documents (not a test; run by hand).
#   bench/run.sh [build-dir]     default build/default
# Generates 1 MB and 10 MB documents, checks the codec's text against the expected text, prints
# codec throughput, QTextDocument load/save times and peak memory, and, where AbiWord or
# LibreOffice is installed, their headless RTF-to-text time on the same files with our ratio.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/default}"
rtfconv="$build/tools/rtfconv/rtfconv"
textdocument_bench="$build/bench/textdocument_bench"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 "$root/../shared/tools/gen_rtf.py" "$work" 1 10 >/dev/null

echo "== text check"
for size in 1 10; do
    for variant in u gbk; do
        "$rtfconv" --text "$work/doc_${size}mb_$variant.rtf" "$work/out.txt"
        if diff -q <(sed 's/[[:space:]]*$//' "$work/out.txt") "$work/doc_${size}mb.expected.txt" >/dev/null; then
            echo "doc_${size}mb_$variant: text matches"
        else
            echo "doc_${size}mb_$variant: TEXT DIFFERS" && exit 1
        fi
    done
done

echo "== codec (best of five)"
"$rtfconv" --bench "$work"/doc_1mb_u.rtf "$work"/doc_1mb_gbk.rtf "$work"/doc_10mb_u.rtf "$work"/doc_10mb_gbk.rtf

# Shapes that once were slow or are heavy for QTextDocument: one paragraph of 100000 runs,
# 250000 empty paragraphs.
python3 -c "open('$work/runs.rtf', 'w').write('{\\\\rtf1 ' + '{\\\\b a}{\\\\i b}' * 50000 + '}')"
python3 -c "open('$work/paragraphs.rtf', 'w').write('{\\\\rtf1 ' + '\\\\par' * 250000 + '}')"

# 100000 code pages, named by \ansicpg and by the font table's \cpg, each with a byte to decode;
# beside them a file of the same shape and size with one code page. All should read alike.
python3 - "$work" <<'GENERATE'
import sys
work = sys.argv[1]
count = 100000
pages = ''.join('\\ansicpg%d \\\'e9' % (100000 + i) for i in range(count))
one = ''.join('\\ansicpg%d \\\'e9' % 100000 for i in range(count))
fonts = ''.join('{\\f%d\\cpg%d F;}' % (i, 100000 + i) for i in range(count))
text = ''.join('\\f%d \\\'e9' % i for i in range(count))
open(work + '/codepages.rtf', 'w').write('{\\rtf1' + pages + '}')
open(work + '/onecodepage.rtf', 'w').write('{\\rtf1' + one + '}')
open(work + '/fontcodepages.rtf', 'w').write('{\\rtf1{\\fonttbl' + fonts + '}' + text + '}')
GENERATE
echo "== code pages (best of five)"
"$rtfconv" --bench "$work"/onecodepage.rtf "$work"/codepages.rtf "$work"/fontcodepages.rtf

echo "== QTextDocument (best of three)"
QT_QPA_PLATFORM=offscreen "$textdocument_bench" "$work"/doc_1mb_u.rtf "$work"/doc_10mb_u.rtf "$work"/doc_10mb_gbk.rtf \
    "$work"/runs.rtf "$work"/paragraphs.rtf "$work"/onecodepage.rtf "$work"/codepages.rtf "$work"/fontcodepages.rtf

echo "== the editor's Open and Save commands and keystrokes (best of three)"
"$build/bench/jotbook_bench" "$work"/doc_1mb_u.rtf "$work"/doc_1mb_gbk.rtf "$work"/doc_10mb_u.rtf "$work"/doc_10mb_gbk.rtf

seconds() { local start end; start=$(date +%s.%N); "$@" >/dev/null 2>&1 || true; end=$(date +%s.%N); awk "BEGIN { printf \"%.3f\", $end - $start }"; }
ratio() { awk "BEGIN { printf \"%.4f\", $1 / $2 }"; }

for variant in u gbk; do
    file="$work/doc_10mb_$variant.rtf"
    echo "== RTF to text, 10 MB, $variant variant"
    ours=$(seconds "$rtfconv" --text "$file" "$work/ours.txt")
    echo "rtfconv --text: ${ours} s"
    if command -v abiword >/dev/null; then
        theirs=$(seconds abiword --to=txt --to-name="$work/abiword.txt" "$file")
        echo "abiword: ${theirs} s; ours is $(ratio "$ours" "$theirs") of theirs"
    fi
    if command -v soffice >/dev/null; then
        theirs=$(seconds soffice -env:UserInstallation=file://"$work/profile" --headless --convert-to txt:Text \
            --outdir "$work/lo" "$file")
        echo "libreoffice: ${theirs} s; ours is $(ratio "$ours" "$theirs") of theirs"
    fi
done
