#!/usr/bin/env bash
# Installs what is missing, builds Tavrin and opens its window on the bundled example set
# files; further arguments go to the program (e.g. --size 1600x1000 --screenshot shot.png).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "$(nproc)"
examples=(examples/*.txt examples/*.csv)
sets=()
for f in "${examples[@]}"; do
  case "$f" in *.list.txt) ;; *) sets+=("$f") ;; esac
done
exec "$build/src/tavrin" --sets "${sets[@]}" "$@"
