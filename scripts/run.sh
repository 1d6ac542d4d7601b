#!/usr/bin/env bash
# Installs what is missing, builds Tavrin and opens it on the bundled example set files.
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
# Until the window lands, the batch front end shows what the examples load.
exec "$build/src/tavrin-cli" --sets "${sets[@]}" sets
