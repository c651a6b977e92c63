#!/usr/bin/env bash
# Compares two folders of tools/screens.sh pictures, picture for picture and pixel for pixel.
# Prints each picture that differs (with its count of differing pixels) or is missing from one
# side, and a summary; exits 1 when any does. Needs compare (imagemagick).
#   SCREENS_WORK=/tmp/s tools/screens.sh A OLD_GAME; SCREENS_WORK=/tmp/s tools/screens.sh B
#   tools/compare-screens.sh A B
set -uo pipefail
a="${1:?usage: tools/compare-screens.sh DIR_A DIR_B}"
b="${2:?usage: tools/compare-screens.sh DIR_A DIR_B}"
total=0 differ=0
for file in $( (cd "$a" && ls *.png; cd "$b" && ls *.png) | sort -u); do
    total=$((total + 1))
    if [[ ! -f "$a/$file" || ! -f "$b/$file" ]]; then
        echo "$file: only in $([[ -f "$a/$file" ]] && echo "$a" || echo "$b")"
        differ=$((differ + 1))
        continue
    fi
    pixels=$(compare -metric AE "$a/$file" "$b/$file" null: 2>&1)
    if [[ "$pixels" != "0" ]]; then
        echo "$file: $pixels pixels differ"
        differ=$((differ + 1))
    fi
done
echo "$total pictures compared, $differ differ"
[[ $differ -eq 0 ]]
