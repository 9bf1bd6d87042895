#!/bin/bash
# Installs what is missing, builds and runs every test, the end-to-end
# scenarios on Xvfb (CTest label "e2e") last and one at a time; then builds
# the tests that need no display (CTest label "core") and the widget tests
# (label "widgets", Qt's offscreen platform) and the command line's test
# (label "cli") a second time with AddressSanitizer, UndefinedBehaviorSanitizer
# and the standard library's assertions, in build-asan/, and runs them there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
ctest --test-dir "$root/build" --output-on-failure -LE e2e -j2
ctest --test-dir "$root/build" --output-on-failure -L e2e

asan="$root/build-asan"
cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAFOK_SANITIZE=ON >/dev/null
cmake --build "$asan" --target core_tests widget_tests tst_commandline
ctest --test-dir "$asan" -L 'core|widgets|cli' --output-on-failure -j2
