#!/usr/bin/env bash
# Installs what only the performance record needs (docs/PERFORMANCE.md), when missing: a
# general physics library to measure the engine's collision detection against, a command
# timer for the startup figure, GNU time for peak memory and the .NET-compatible runtime
# whose reader the save files are compared with. The game never links them.
set -euo pipefail

exec bash "$(dirname "$0")/install-packages.sh" perf-setup libbullet-dev hyperfine time mono-mcs mono-runtime
