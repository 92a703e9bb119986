#!/usr/bin/env bash
# Installs what is missing, builds, installs Trelvo for this user and starts it in its data directory.
#   TRELVO_PREFIX  where to install (default ~/.local: the program and its launcher in ~/.local/bin,
#                  a menu entry in ~/.local/share/applications)
#   TRELVO_HOME    the data directory Trelvo runs in (default ~/.local/share/Trelvo)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh

prefix="${TRELVO_PREFIX:-$HOME/.local}"
cmake --install build --prefix "$prefix" >/dev/null
echo "Trelvo installed under $prefix; data directory ${TRELVO_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/Trelvo}"
exec "$prefix/bin/trelvo-start" "$@"
