#!/usr/bin/env bash
# Installs the Debian packages Trelvo needs to build, run and test; skips what is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache pkg-config libgtest-dev
  qt6-base-dev qt6-image-formats-plugins libpoppler-qt6-dev libqt6sql6-sqlite
  cups libcups2-dev poppler-utils cups-ipp-utils
  libx11-dev libxtst-dev xvfb openbox x11-utils
  fonts-liberation imagemagick time qpdf
  libreoffice-writer
  python3-prometheus-client iproute2
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
