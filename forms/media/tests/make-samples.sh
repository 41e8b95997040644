#!/usr/bin/env bash
# Test set-up: small samples of every media format the player lists, in a fixture folder.
# Usage: make-samples.sh <fixture folder>   (the folder is made afresh; remove-fixture.sh removes it)
set -euo pipefail
fixture="$1"
samples="$fixture/samples"

rm -rf "$fixture"
mkdir -p "$samples"

make() { ffmpeg -nostdin -v error -y "$@"; }
make -f lavfi -i "sine=frequency=440:sample_rate=22050:duration=3" "$samples/tone.wav"
make -f lavfi -i "sine=frequency=660:sample_rate=22050:duration=3" "$samples/other.wav"
make -f lavfi -i "sine=frequency=880:sample_rate=22050:duration=0.5" "$samples/short.wav"
make -f lavfi -i "testsrc=size=160x120:rate=15" -f lavfi -i "sine=frequency=330" -t 3 \
    -c:v mjpeg -c:a pcm_s16le "$samples/clip.avi"
make -f lavfi -i "testsrc=size=352x240:rate=25" -f lavfi -i "sine=frequency=550:sample_rate=44100" -t 3 \
    -target ntsc-vcd "$samples/clip.mpg"
cp "$samples/clip.mpg" "$samples/program.dat"
head -c 65536 /dev/urandom >"$samples/noise.dat"

# A standard MIDI file: four quarter notes at the default tempo.
printf 'MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60MTrk\x00\x00\x00\x24' >"$samples/tune.mid"
for note in 3c 40 43 48; do
    printf "\\x00\\x90\\x$note\\x64\\x60\\x80\\x$note\\x00" >>"$samples/tune.mid"
done
printf '\x00\xff\x2f\x00' >>"$samples/tune.mid"

# The form copied off a video CD: the program stream's 2324-byte packs as raw mode-2 sectors
# (sync, address, sub-header, data, error code) in a RIFF "CDXA" file.
le32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))\\x$(printf %02x $((($1 >> 16) & 255)))\\x$(printf %02x $((($1 >> 24) & 255)))"; }
bcd() { printf "\\x$(printf %02d "$1")"; }
mpg="$samples/clip.mpg"
sectors=$(($(stat -c %s "$mpg") / 2324))
{
    printf 'RIFF'; le32 $((4 + 8 + 16 + 8 + sectors * 2352))
    printf 'CDXAfmt '; le32 16; head -c 16 /dev/zero
    printf 'data'; le32 $((sectors * 2352))
    for ((i = 0; i < sectors; i++)); do
        address=$((i + 150))
        printf '\x00\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x00'
        bcd $((address / 4500)); bcd $(((address / 75) % 60)); bcd $((address % 75)); printf '\x02'
        printf '\x01\x01\x64\x0f\x01\x01\x64\x0f'
        dd if="$mpg" bs=2324 skip="$i" count=1 status=none
        head -c 4 /dev/zero
    done
} >"$samples/videocd.dat"
