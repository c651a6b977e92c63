#!/usr/bin/env bash
# What the game binary carries, checked on the binary itself: it reads its content from the pack,
# so it must link neither GLU (phones have none) nor pugixml, hold none of the SVG reader's code,
# and name no folder of the source tree.
#   scripts/check-runtime.sh GAME SOURCE_DIR
# GAME is the program or the shared library (libmain.so). NM and OBJCOPY name the target's own
# binutils for a cross build's binaries (default nm and objcopy).
set -uo pipefail
game="${1:?usage: check-runtime.sh GAME SOURCE_DIR}"
source_dir="${2:?usage: check-runtime.sh GAME SOURCE_DIR}"
status=0
fail() {
    echo "runtime check: $1" >&2
    status=1
}
[[ -f "$game" ]] || { echo "runtime check: no game at $game" >&2; exit 1; }
nm="${NM:-nm}"
objcopy="${OBJCOPY:-objcopy}"
needed=$(readelf -d "$game" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[[ -n "$needed" ]] || fail "cannot read the libraries $game links"
for library in libGLU libpugixml; do
    if grep -q "^$library" <<<"$needed"; then fail "$game links $(grep "^$library" <<<"$needed")"; fi
done
svg=$("$nm" -C --defined-only "$game" 2>/dev/null | grep -E ' ink::svg::' | head -5)
[[ -z "$svg" ]] || fail "$game holds the SVG reader:"$'\n'"$svg"
# The source tree's content folder, as a path compiled in. Debug information names source files
# (and a sanitized build's globals do too), never the asset folder, which holds none; it is left
# out all the same.
stripped=$(mktemp)
trap 'rm -f "$stripped"' EXIT
"$objcopy" --strip-debug "$game" "$stripped" || fail "cannot read $game"
if strings -a "$stripped" | grep -qF "$source_dir/assets"; then fail "$game names $source_dir/assets"; fi
if [[ $status -eq 0 ]]; then
    echo "runtime check: $(basename "$game") links $(wc -l <<<"$needed") libraries, none of GLU or pugixml;" \
        "no SVG reader, no source content path"
fi
exit $status
