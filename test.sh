#!/usr/bin/env bash
# Installs what is missing, builds Tirn and runs every test headless.
#   TIRN_SANITIZE=1 ./test.sh   runs the suite under ASan + UBSan
#   ./test.sh -L core           extra arguments go to ctest
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
tirn_install_packages
tirn_build Release -DTIRN_WERROR=ON
cd "$TIRN_BUILT"
# Every test counts the first time: a test that can fail on a loaded machine
# is a test to fix (poll for the state it waits for), never one to repeat.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@"
