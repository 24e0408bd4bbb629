#!/usr/bin/env bash
# Speaks each article's narration (narration.tsv: chapter id, tab, text) in Vietnamese with
# espeak-ng and writes it as a small mono MP3 with lame, under the sandbox's storage seed:
# sandbox/fixtures/storage/education/audios/<chapter id>.mp3. Needs espeak-ng and lame (Debian
# packages of the same names); run from the repository's root.
set -euo pipefail
out=sandbox/fixtures/storage/education/audios
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
while IFS=$'\t' read -r id text; do
    [ -n "$id" ] || continue
    espeak-ng -v vi -s 150 -w "$tmp/$id.wav" "$text"
    lame --quiet -m m -b 16 --resample 16 "$tmp/$id.wav" "$out/$id.mp3"
done < tools/education_media/narration.tsv
