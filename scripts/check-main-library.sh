#!/usr/bin/env bash
# The game's shared library as SDL's Android activity needs it: it defines SDL_main, a function
# with default visibility, and offers nothing else (the engine's and the game's symbols stay
# inside it, so nothing else loaded into the process can collide with them).
#   scripts/check-main-library.sh LIBMAIN   (READELF: the target's readelf, default readelf)
set -uo pipefail
library="${1:?usage: check-main-library.sh LIBMAIN}"
readelf="${READELF:-readelf}"
[[ -f "$library" ]] || { echo "main library check: no library at $library" >&2; exit 1; }
# Defined, global or weak, visible from outside: "TYPE NAME" per symbol.
offered=$("$readelf" --dyn-syms -W "$library" |
    awk '$7 != "UND" && ($5 == "GLOBAL" || $5 == "WEAK") && $6 == "DEFAULT" { sub(/@.*/, "", $8); print $4, $8 }' |
    sort -u)
[[ -n "$offered" ]] || { echo "main library check: cannot read the symbols of $library" >&2; exit 1; }
status=0
grep -qx "FUNC SDL_main" <<<"$offered" || { echo "main library check: $library does not offer SDL_main" >&2; status=1; }
# _init and _fini are the library's own start and end code.
others=$(grep -vxE "FUNC SDL_main|FUNC _init|FUNC _fini" <<<"$offered")
if [[ -n "$others" ]]; then
    echo "main library check: $library offers more than SDL_main ($(wc -l <<<"$others") symbols):" >&2
    head -20 <<<"$others" >&2
    status=1
fi
[[ $status -eq 0 ]] && echo "main library check: $(basename "$library") offers SDL_main and nothing else"
exit $status
