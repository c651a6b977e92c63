#!/usr/bin/env bash
# The layer rules, checked on the sources (the build cannot catch them all: sqlite3.h and curl
# live in the default include path).
#   - engine/ never includes a game/ header;
#   - game/ and app/ reach SDL, SQLite, curl, pugixml, stb and GLU only through the engine, and
#     never include the engine's SDL drawing back end;
#   - engine headers outside that back end include none of those libraries nor the back end;
#   - neither the game nor the engine's runtime includes the SVG reader (engine/svg), which only
#     the content compiler, tools and tests use: the game reads its artwork from the pack;
#   - inside the engine a folder includes only itself and the folders below it, in this order:
#       core      scenes, objects, components, routines, tweens, the runtime that steps them, and
#                 the plain data everything shares (maths, meshes, pictures as pixels, memory
#                 figures). The bottom: the systems above plug into the runtime (Runtime::AddSystem)
#       audio     clips and sources; needs only core
#       physics   colliders and their queries: geometry, nothing drawn
#       render    drawing the world and the interface trees (canvases, rectangles, group alpha)
#       content   the content pack: its art and fonts decoded into what render draws
#       svg       the build-time SVG reader, into render's types
#       input     touches and keys; pointer events for interface rectangles and colliders
#       ui        widgets: they draw and take pointer events
#       ads       the simulated ad networks and their full-screen panels, made of widgets
#       platform  services (store, web, analytics, game services), their overlays, and the sets of
#                 them a runner installs (ads and audio among them)
#       app       the runners: compose the runtime and everything above, run the frames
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

# The engine's folders, bottom first (see the list above).
engine_order=(core audio physics render content svg input ui ads platform app)
upward=$(echo "$engine_files" | xargs -r -d '\n' grep -nE '#include "engine/[^/"]+/' | awk -v order="${engine_order[*]}" '
    BEGIN { n = split(order, names, " "); for (i = 1; i <= n; ++i) rank[names[i]] = i }
    {
        # file:line:#include "engine/G/..."
        split($0, part, ":")
        file = part[1]; line = part[2]
        split(file, path, "/"); from = path[2]
        to = $0; sub(/.*#include "engine\//, "", to); sub(/\/.*/, "", to)
        if (!(from in rank)) { print file ":" line ": engine/" from " is in no place of the order"; next }
        if (!(to in rank)) { print file ":" line ": engine/" to " is in no place of the order"; next }
        if (rank[to] > rank[from]) print file ":" line ": engine/" from " includes engine/" to ", which is above it"
    }')
report "an engine folder includes one above it (order, bottom first: ${engine_order[*]})" "$upward"

if [[ $status -eq 0 ]]; then echo "layer rules hold"; fi
exit $status
