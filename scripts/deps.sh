#!/usr/bin/env bash
# Installs the Debian packages the editor, its tests and its benchmarks need (only the missing ones).
set -euo pipefail
packages=(g++ cmake ninja-build qt6-base-dev libqscintilla2-qt6-dev qt6-webengine-dev
  qt6-image-formats-plugins libcurl4-openssl-dev python3 python3-aiosmtpd xvfb xauth dpkg-dev lintian file
  imagemagick poppler-utils fonts-dejavu-core fonts-wine clang-format qt6-translations-l10n ccache clang
  libclang-rt-14-dev desktop-file-utils appstream)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
