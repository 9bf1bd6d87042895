#!/bin/bash
# Installs what is missing, builds and runs every test; then builds the
# tests that need no display (CTest label "core") a second time with
# AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/, and runs
# them there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
ctest --test-dir "$root/build" --output-on-failure -j2

asan="$root/build-asan"
cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAFOK_SANITIZE=ON >/dev/null
cmake --build "$asan" --target core_tests
ctest --test-dir "$asan" -L core --output-on-failure -j2
