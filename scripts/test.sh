#!/usr/bin/env bash
# Installs what is missing and checks the formatting; builds the Qt-free layers alone and
# runs their tests; runs the Qt-free tests of the code that works on threads of its own under
# ThreadSanitizer; builds everything under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test twice: as set up, and under a locale that writes numbers with a comma,
# which no file or command-line number may depend on.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-format.sh

# The core and render layers build and pass their tests without Qt: CMake is told that Qt
# cannot be found, as on a machine without it, so any use of Qt fails the configuration.
cmake -S . -B build-noqt -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVRIN_WITH_QT=OFF \
  -DTAVRIN_BUILD_BENCH=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON
if grep -qi qt6 build-noqt/build.ninja; then
  echo "the build without Qt uses Qt" >&2
  exit 1
fi
cmake --build build-noqt --parallel "$(nproc)"
ctest --test-dir build-noqt --output-on-failure --parallel "$(nproc)"

# Races: the orderings, the clustering's helper threads, the background ordering and the
# parallel loops of the model, import and ranking, under ThreadSanitizer. Qt is left out, as
# its libraries are not built for the race detector.
races=build-tsan
cmake -S . -B "$races" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRIN_WITH_QT=OFF \
  -DTAVRIN_BUILD_BENCH=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DTAVRIN_SANITIZE_THREAD=ON
cmake --build "$races" --parallel "$(nproc)" --target tavrin_race_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions="$PWD/tests/tsan.supp" \
  ctest --test-dir "$races" -L races --output-on-failure --parallel "$(nproc)"

build=build-test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVRIN_SANITIZE=ON
cmake --build "$build" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
LC_ALL=de_DE.UTF-8 ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
