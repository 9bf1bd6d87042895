#!/bin/bash
# Installs what is missing, builds and runs every test, the end-to-end
# scenarios on Xvfb (CTest label "e2e") last and one at a time; then builds
# the tests that need no display (CTest label "core") and the widget tests
# (label "widgets", Qt's offscreen platform) and the command line's tests
# (label "cli") a second time with AddressSanitizer, UndefinedBehaviorSanitizer
# and the standard library's assertions, in build-asan/, and runs them there;
# last the core and widget tests under ThreadSanitizer, in build-tsan/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# A test that hangs fails after ten minutes instead of holding the run.
checks=(--output-on-failure --timeout 600)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
ctest --test-dir "$root/build" "${checks[@]}" -LE e2e -j2
ctest --test-dir "$root/build" "${checks[@]}" -L e2e

asan="$root/build-asan"
cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAFOK_SANITIZE=ON >/dev/null
cmake --build "$asan" --target core_tests widget_tests cli_tests
ctest --test-dir "$asan" -L 'core|widgets|cli' "${checks[@]}" -j2

# The core and widget tests once more under ThreadSanitizer, in build-tsan/:
# the background read, the page prefault and the two-thread paste.  Qt is
# not built for it; tests/tsan.supp names the reports from inside Qt, each
# with its reason.  Some tests stay out: tst_hostilefiles forks children
# that start threads beside QtTest's watchdog, tst_graphlayout forks
# children that lay graphs out with Graphviz, which starts threads there,
# and the drawing's tests (tst_drawing, tst_drawingprocess,
# tst_drawinglabels, tst_drawingalgorithm, tst_drawingsave), the undirected
# graph's (its drawing follows), the load places' (which run --convert)
# the points' names', the imports' (a file's places open its drawing) and
# the presenting tests' (an animation is drawn by the drawing window) start
# the program as a child process while Qt's threads run;
# ThreadSanitizer cannot follow a fork from a process with threads.
tsan="$root/build-tsan"
cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAFOK_TSAN=ON >/dev/null
cmake --build "$tsan" --target core_tests widget_tests
TSAN_OPTIONS="suppressions=$root/tests/tsan.supp second_deadlock_stack=1" \
    ctest --test-dir "$tsan" -L 'core|widgets' -E 'tst_hostilefiles|tst_drawing|tst_graphlayout|tst_undirectedgraph|tst_loadplaces|tst_pointnames|tst_formatactions|tst_present' "${checks[@]}" -j2
