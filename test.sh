#!/usr/bin/env bash
# Installs what is missing, builds Tirn and runs every test headless.
#   TIRN_SANITIZE=1 ./test.sh   runs the suite under ASan + UBSan
#   ./test.sh -L core           extra arguments go to ctest
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
tirn_install_packages
tirn_build Release
cd "$TIRN_BUILT"
# A test that fails is run once more before it counts: the end-to-end tests
# drive a real X server with fixed waits, and a loaded machine can miss one.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --repeat until-pass:2 "$@"
