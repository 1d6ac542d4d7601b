#!/usr/bin/env bash
# Builds the readers' fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each in turn for SECONDS (default 60), starting
# from its seeds and the kept regression inputs. A crash, leak, undefined behaviour,
# time-out or memory blow-up in any target fails the script; the input that caused it
# is left in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/setup.sh
build=build-fuzz
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
artifacts="$build/artifacts"
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=()
for seeds in fuzz/corpus/*/; do
  format=$(basename "$seeds")
  mkdir -p "$work/$format"
  log="$build/fuzz_$format.log"
  echo "== fuzz_$format for ${seconds}s"
  inputs=("$seeds")
  [ -d "fuzz/regressions/$format" ] && inputs+=("fuzz/regressions/$format")
  # New inputs go to the scratch corpus; the committed seeds stay as they are.
  if "$build/fuzz_$format" "$work/$format" "${inputs[@]}" \
       -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
       -print_final_stats=1 -artifact_prefix="$artifacts/$format-" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units' "$log" || true
  else
    tail -n 40 "$log"
    failed+=("$format")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing failed: ${failed[*]} (inputs in $artifacts)" >&2
  exit 1
fi
echo "fuzzing clean"
