#!/usr/bin/env bash
# The layer rules, checked on the sources (the build cannot catch them all: sqlite3.h and curl
# live in the default include path).
#   - engine/ never includes a game/ header;
#   - game/ and app/ reach SDL, SQLite, curl, pugixml, stb and GLU only through the engine, and
#     never include the engine's SDL drawing back end;
#   - engine headers outside that back end include none of those libraries nor the back end;
#   - neither the game nor the engine's runtime includes the SVG reader (engine/svg), which only
#     the content compiler, tools and tests use: the game reads its artwork from the pack.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/source-files.sh

backend='engine/render/(DrawContext|DrawContextGroupPicture|TextCache|RetainedDraw|Offscreen)\.h'
libraries='#include <(SDL[A-Za-z0-9_]*\.h|sqlite3\.h|curl/|pugixml|stb_|GL/)'
status=0
report() {
    # $1: what is wrong, $2: the offending lines (none: the rule holds).
    if [[ -n "$2" ]]; then
        echo "layer rule broken: $1" >&2
        echo "$2" >&2
        status=1
    fi
}
game_files=$(source_files game app)
engine_files=$(source_files engine)
public_headers=$(echo "$engine_files" | grep -E '\.h$' | grep -vE "^$backend\$")

report "the engine includes a game header" "$(echo "$engine_files" | xargs -r -d '\n' grep -nE '#include "game/')"
report "game code includes a library the engine wraps" "$(echo "$game_files" | xargs -r -d '\n' grep -nE "$libraries")"
report "game code includes the engine's SDL drawing back end" \
    "$(echo "$game_files" | xargs -r -d '\n' grep -nE "#include \"$backend\"")"
report "an engine header that games include needs a library (or the back end)" \
    "$(echo "$public_headers" | xargs -r -d '\n' grep -nE "$libraries|#include \"$backend\"")"
runtime_files=$(echo "$engine_files" | grep -v '^engine/svg/')
report "the game reads SVG at run time (engine/svg is for the content compiler)" \
    "$(printf '%s\n%s\n' "$game_files" "$runtime_files" | grep -v '^$' | xargs -r -d '\n' grep -nE '#include "engine/svg/')"

if [[ $status -eq 0 ]]; then echo "layer rules hold"; fi
exit $status
