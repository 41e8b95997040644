#!/usr/bin/env bash
# Interop with LibreOffice and AbiWord, run by hand (needs libreoffice-writer-nogui and abiword;
# not part of CTest). Usage: richtext/tests/interop.sh [build-dir]
#
# A formatted document written by our writer is opened by each program and saved back as RTF and
# as text. Our reader reads their RTF, our writer writes it again; since our writer's output is
# canonical for a document, the two RTF files must be equal when text, bold, italic, underline,
# strike-out, colour, face, size and alignment all survived both directions.
# With --update-data it also stores our file and theirs in richtext/tests/data for CTest.
#
# Then Chinese and Latin text is typed into the editor's own rich-text control with no format of
# its own and saved (tools/typedrtf); each program opens the file and saves it as RTF, and reading
# that back must give every paragraph in the face and size the control showed it in. Our reader
# keeps the face of double-byte text (\dbch\af) apart from the others' (\loch\f), as LibreOffice
# does.
#
# A document with a PNG and a JPEG picture, as our writer writes it, is opened and saved as RTF
# by each program too; our reader must find the same pictures in their file, with the same bytes
# and the same size (AbiWord keeps sizes in its own units: within 1%).
#
# An empty paragraph after large text, as our writer writes it, must come back from each program
# in the face and size it showed in. (AbiWord gives every empty paragraph the format of the one
# before it, whatever the file says, so the paragraph here is in that format.)
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
update=false
if [[ "${1:-}" == --update-data ]]; then
    update=true
    shift
fi
build="${1:-$root/build/default}"
rtfconv="$build/tools/rtfconv/rtfconv"
typedrtf="$build/tools/typedrtf/typedrtf"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# Every run names its face, size and colour, so no program's defaults come into play.
cat >"$work/source.rtf" <<'RTF'
{\rtf1\ansi\ansicpg936\uc2{\fonttbl{\f0\fnil\fcharset134 \'cb\'ce\'cc\'e5;}{\f1\fnil\fcharset0 Arial;}{\f2\fnil\fcharset0 Times New Roman;}{\f3\fnil\fcharset134 \'ba\'da\'cc\'e5;}}
{\colortbl;\red0\green0\blue0;\red255\green0\blue0;\red0\green128\blue0;\red0\green0\blue255;}
\pard\ql {\f1\fs24\cf1 Plain Latin, }{\f1\fs24\b\cf1 bold, }{\f1\fs24\i\cf1 italic, }{\f1\fs24\ul\cf1 underlined, }{\f1\fs24\strike\cf1 struck.}\par
\pard\qc {\f0\fs28\cf2 \u20013\'d6\'d0\u25991\'ce\'c4\u23621\'be\'d3\u20013\'d6\'d0}{\f0\fs28\b\cf2 \u31895\'b4\'d6\u20307\'cc\'e5}\par
\pard\qr {\f2\fs20\i\cf3 Right aligned, 10 pt, green italic }{\f3\fs32\b\cf4 \u40657\'ba\'da\u20307\'cc\'e5 16 pt}\par
\pard\qj {\f2\fs21\cf1 Justified 10.5 pt text with \\ \{ \} and {\uc1\u8364\'80} and \u233\'a8\'a6.}\par
}
RTF
"$rtfconv" --rtf "$work/source.rtf" "$work/ours.rtf"
"$rtfconv" --text "$work/ours.rtf" "$work/ours.txt"
$update && cp "$work/ours.rtf" "$root/richtext/tests/data/formatted.rtf"

# Needs ImageMagick for the pictures.
convert -size 64x32 gradient:red-blue "$work/picture.png"
convert -size 48x48 gradient:yellow-green -quality 90 "$work/picture.jpg"
{
    printf '%s\n' '{\rtf1\ansi\ansicpg936\uc1{\fonttbl{\f0\fnil\fcharset0 Arial;}}' \
        '\pard\ql {\f0\fs24 A picture }{\pict\picwgoal1440\pichgoal720\pngblip'
    xxd -p -c 64 "$work/picture.png"
    printf '%s\n' '}{\f0\fs24  and a photo }{\pict\picwgoal720\pichgoal720\jpegblip'
    xxd -p -c 64 "$work/picture.jpg"
    printf '%s\n' '}\par' '}'
} >"$work/source-pictures.rtf"
mkdir -p "$work/ours"
"$rtfconv" --rtf "$work/source-pictures.rtf" "$work/ours/pictures.rtf"
"$rtfconv" --pictures "$work/ours/pictures.rtf" >"$work/ours-pictures.txt"

comparePictures() { # name their.rtf
    local name="$1"
    if ! "$rtfconv" --pictures "$2" >"$work/$name-pictures.txt"; then
        echo "$name: our reader refused its RTF with pictures"; failures=$((failures + 1)); return
    fi
    # format widthxheight length hash, per picture; sizes may differ by 1%.
    if awk 'NR == FNR { ours[FNR] = $0; n = FNR; next }
            { split(ours[FNR], o, " "); split(o[2], os, "x"); split($2, ts, "x")
              if (o[1] != $1 || o[3] != $3 || o[4] != $4) bad = 1
              for (i = 1; i <= 2; ++i) if (os[i] - ts[i] > os[i] / 100 || ts[i] - os[i] > os[i] / 100) bad = 1
              m = FNR }
            END { exit (bad || m != n) }' "$work/ours-pictures.txt" "$work/$name-pictures.txt"; then
        echo "$name: our pictures come back with their bytes and size"
    else
        echo "$name: PICTURES DIFFER (ours, then theirs read back):"
        cat "$work/ours-pictures.txt" "$work/$name-pictures.txt"; failures=$((failures + 1))
    fi
}

compare() { # name their.rtf their.txt
    local name="$1"
    # A paragraph's end shows only when the paragraph is empty; each program writes its own.
    if ! "$rtfconv" --shown "$2" "$work/$name-back.rtf"; then
        echo "$name: our reader refused its RTF"; failures=$((failures + 1)); return
    fi
    "$rtfconv" --shown "$work/ours.rtf" "$work/ours-shown.rtf"
    if diff -u "$work/ours-shown.rtf" "$work/$name-back.rtf" >"$work/$name.diff"; then
        echo "$name: formatting and text survive both directions"
    else
        echo "$name: DIFFERENCES after a round trip (ours, then theirs read back):"
        cat "$work/$name.diff"; failures=$((failures + 1))
    fi
    # Byte-order marks, line ends, trailing blanks and blank lines are the exports' own choices.
    plain() { sed '1s/^\xEF\xBB\xBF//' "$1" | tr -d '\r' | awk 1 | sed 's/[[:space:]]*$//' | sed '/^$/d'; }
    if diff <(plain "$3") <(plain "$work/ours.txt") >"$work/$name-text.diff"; then
        echo "$name: its text export matches ours"
    else
        echo "$name: TEXT DIFFERS:"; cat "$work/$name-text.diff"; failures=$((failures + 1))
    fi
}

if command -v soffice >/dev/null; then
    profile="file://$work/profile"
    mkdir -p "$work/lo"
    soffice -env:UserInstallation="$profile" --headless --convert-to "rtf:Rich Text Format" --outdir "$work/lo" "$work/ours.rtf" >/dev/null 2>&1
    soffice -env:UserInstallation="$profile" --headless --convert-to "txt:Text (encoded):UTF8" --outdir "$work/lo" "$work/ours.rtf" >/dev/null 2>&1
    compare libreoffice "$work/lo/ours.rtf" "$work/lo/ours.txt"
    soffice -env:UserInstallation="$profile" --headless --convert-to "rtf:Rich Text Format" --outdir "$work/lo" "$work/ours/pictures.rtf" >/dev/null 2>&1
    comparePictures libreoffice "$work/lo/pictures.rtf"
    $update && cp "$work/lo/ours.rtf" "$root/richtext/tests/data/formatted-libreoffice.rtf"
else
    echo "libreoffice: not installed"
fi

if command -v abiword >/dev/null; then
    abiword --to=rtf --to-name="$work/abiword.rtf" "$work/ours.rtf" >/dev/null 2>&1
    abiword --to=txt --to-name="$work/abiword.txt" "$work/ours.rtf" >/dev/null 2>&1
    compare abiword "$work/abiword.rtf" "$work/abiword.txt"
    abiword --to=rtf --to-name="$work/abiword-pictures.rtf" "$work/ours/pictures.rtf" >/dev/null 2>&1
    comparePictures abiword "$work/abiword-pictures.rtf"
    $update && cp "$work/abiword.rtf" "$root/richtext/tests/data/formatted-abiword.rtf"
else
    echo "abiword: not installed"
fi

typed=("中文段落，没有格式" "Latin text of no format" "混排 mixed 文字，标点！")
if ! QT_QPA_PLATFORM=offscreen "$typedrtf" "$work/typed.rtf" "${typed[@]}" >"$work/typed-shown.txt" 2>"$work/typed.log"; then
    echo "editor: could not save typed text:"; cat "$work/typed.log"; failures=$((failures + 1))
fi
echo "editor: shows typed text (face, points, text):"
sed 's/^/    /' "$work/typed-shown.txt"

cat >"$work/source-empty.rtf" <<'RTF'
{\rtf1{\fonttbl{\f0 Arial;}{\f1 Times New Roman;}}\f0\fs40 Big\par\par\plain\f1 Next\par}
RTF
"$rtfconv" --rtf "$work/source-empty.rtf" "$work/empty-paragraph.rtf"
"$rtfconv" --faces "$work/empty-paragraph.rtf" "$work/empty-paragraph-shown.txt"

# Each program opens our file and saves it as RTF; reading theirs back must give every paragraph,
# empty ones included, in the face and size it showed in here.
compare_faces() { # name case (typed or empty-paragraph) their.rtf
    local name="$1" case="$2"
    if ! "$rtfconv" --faces "$3" "$work/$name-$case-faces.txt"; then
        echo "$name: our reader refused its RTF of the $case document"; failures=$((failures + 1)); return
    fi
    if diff -u "$work/$case-shown.txt" "$work/$name-$case-faces.txt" >"$work/$name-$case.diff"; then
        echo "$name: the $case document reads back in the faces and sizes it showed in"
    else
        echo "$name: THE $case DOCUMENT DIFFERS (as shown, then theirs read back):"
        cat "$work/$name-$case.diff"; failures=$((failures + 1))
    fi
}

for case in typed empty-paragraph; do
    if command -v soffice >/dev/null; then
        mkdir -p "$work/lo-$case"
        soffice -env:UserInstallation="$profile" --headless --convert-to "rtf:Rich Text Format" --outdir "$work/lo-$case" "$work/$case.rtf" >/dev/null 2>&1
        compare_faces libreoffice "$case" "$work/lo-$case/$case.rtf"
    fi
    if command -v abiword >/dev/null; then
        abiword --to=rtf --to-name="$work/abiword-$case.rtf" "$work/$case.rtf" >/dev/null 2>&1
        compare_faces abiword "$case" "$work/abiword-$case.rtf"
    fi
done

((failures == 0))
