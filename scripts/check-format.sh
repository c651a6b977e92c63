#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format (.clang-format) makes of it; the fix is
# `clang-format -i FILE`.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/source-files.sh
mapfile -t files < <(source_files app bench engine game server tests tools fuzz)
echo "[format] checking ${#files[@]} C++ files with $(clang-format --version | head -1)"
clang-format --dry-run -Werror "${files[@]}"
echo "[format] all formatted"
