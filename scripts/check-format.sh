#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from the project's .clang-format (clang-format
# 14, as Debian 12 ships it) and names the lines. With --fix, formats those files instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(--dry-run -Werror)
if [ "${1:-}" = "--fix" ]; then
  mode=(-i)
fi
git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format-14 "${mode[@]}"
