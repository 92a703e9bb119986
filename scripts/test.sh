#!/usr/bin/env bash
# Installs what is missing, builds, starts the services the tests use (CUPS, Xvfb) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh

services=()
cleanup() { for pid in "${services[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT
for env in scripts/test-env/*.sh; do
  [ -e "$env" ] || continue
  # shellcheck source=/dev/null
  source "$env"
done

# Word documents are printed through LibreOffice where it is installed.
exclude=()
command -v soffice >/dev/null || { echo "LibreOffice not installed: office tests left out" >&2; exclude=(-LE office); }

(cd build && ctest --output-on-failure --timeout 600 -j2 "${exclude[@]}")

# The core's unit tests once more under AddressSanitizer and UBSan.
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRELVO_SANITIZE=ON -DTRELVO_WERROR=ON >/dev/null
cmake --build build-asan --target test_handoff test_engine test_config test_support test_app
(cd build-asan && ctest --output-on-failure --timeout 600 -j2 -L unit)
