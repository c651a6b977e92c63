# Sourced by the check scripts: source_files DIR... lists the C++ files (.h, .cpp) under the
# given folders, as git tracks them, or as they lie when the tree is not a git checkout.
source_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        local patterns=()
        for dir in "$@"; do patterns+=("$dir/*.h" "$dir/*.cpp"); done
        git ls-files -- "${patterns[@]}"
    else
        find "$@" -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort
    fi
}
