#!/usr/bin/env bash
# The one test command: installs what is missing, builds everything (the
# resource tree included) and runs every test, then the engine tests again
# under AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
scripts/install-deps.sh

sanitize=1
[ "${LUMORA_SKIP_SANITIZE:-0}" = "1" ] && sanitize=0
asan_pid=
if [ "$sanitize" = 1 ]; then
  # The sanitizer build (engine and its tests: no windows, no resource tree,
  # none of the programs of the tests that read the tree) runs beside the main
  # build and its tests at idle priority: it takes only the processor time
  # they leave, while links, tree authoring and tests that wait on the clock
  # or on sound keep a core free. The tests never compete with it.
  idle=(nice -n 19)
  chrt --idle 0 true 2>/dev/null && idle=(chrt --idle 0)
  mkdir -p build-asan
  setsid "${idle[@]}" scripts/build.sh build-asan -DLUMORA_SANITIZE=ON -DLUMORA_BUILD_UI=OFF -DLUMORA_BUILD_TREE=OFF \
    -DLUMORA_BUILD_TOOLS=OFF -DLUMORA_TREE_TESTS=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O1 \
    >build-asan/build.log 2>&1 &
  asan_pid=$!
  # A failure of the main build or its tests ends the sanitizer build too.
  trap '[ -n "$asan_pid" ] && kill -- "-$asan_pid" 2>/dev/null || true' EXIT
fi

# The benchmarks are not tests: scripts/build.sh builds them, the test run
# leaves them out (a tenth of the build).
scripts/build.sh build -DLUMORA_BUILD_BENCH=OFF
echo "test.sh: main build done after $(( $(date +%s) - start )) s"
# CTest starts the longest tests first when it knows their times; a fresh
# build gets the times of an earlier run (tests/ctest-costs), so that no long
# test starts last and runs alone.
seed_costs() {
  mkdir -p "$1/Testing/Temporary"
  [ -f "$1/Testing/Temporary/CTestCostData.txt" ] || cp "tests/ctest-costs/$2.txt" "$1/Testing/Temporary/CTestCostData.txt"
}
seed_costs build main
( cd build && ctest --output-on-failure -j"$(nproc)" --timeout 600 )
echo "test.sh: main tests passed after $(( $(date +%s) - start )) s"

if [ "$sanitize" = 1 ]; then
  if ! wait "$asan_pid"; then
    asan_pid=
    tail -n 60 build-asan/build.log
    echo "test.sh: the sanitizer build failed (whole log: build-asan/build.log)" >&2
    exit 1
  fi
  asan_pid=
  echo "test.sh: sanitizer build done after $(( $(date +%s) - start )) s"
  # The main build's resource tree, linked in read-only, for the stress tests
  # that play real templates.
  cp -rsn "$(realpath build/bin)/." build-asan/bin/
  seed_costs build-asan sanitize
  ( cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j"$(nproc)" --timeout 600 -LE 'slow|tree' )
fi
echo "test.sh: all tests passed in $(( $(date +%s) - start )) s"
