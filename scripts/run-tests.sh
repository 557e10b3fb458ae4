#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, starts the test services and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/packages.sh"
"$root/scripts/build.sh"
export MARVENTO_RUN=${MARVENTO_RUN:-/tmp/marvento-services}
trap '"$root/scripts/test-services.sh" stop' EXIT
"$root/scripts/test-services.sh" start
# shellcheck disable=SC1091
source "$MARVENTO_RUN/env"
export TZ=America/Sao_Paulo
cd "$root/build"
# A test case that hangs fails after five minutes.
ctest --output-on-failure --timeout 300 -j"$(nproc)" "$@"
