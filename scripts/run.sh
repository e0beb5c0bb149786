#!/usr/bin/env bash
# Builds Quarvane and starts it; extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target quarvane exemples
exec ./build/quarvane "$@"
