#!/usr/bin/env bash
# Installs the Debian packages that are missing: `deps.sh run` what building and running the editor needs,
# `deps.sh test` (the default) that and what the tests, the sanitizer and fuzz runs and the benchmarks use.
set -euo pipefail
run=(g++ cmake ninja-build ccache qt6-base-dev libqscintilla2-qt6-dev qt6-webengine-dev qt6-image-formats-plugins
  libcurl4-openssl-dev qt6-translations-l10n fonts-dejavu-core fonts-wine pkg-config libtidy-dev libhunspell-dev
  hunspell-hu hunspell-en-us)
# The SMTP peer of the mail tests, a real display and picture and PDF tools for the printing and screenshot
# checks, the format check, clang with its sanitizer runtimes for fuzzing, the desktop file and AppStream
# validators of the install test, the Debian packaging tools and lintian of the package test.
test=(python3 python3-aiosmtpd xvfb xauth imagemagick poppler-utils clang-format clang libclang-rt-14-dev
  desktop-file-utils appstream dpkg-dev lintian file)
case "${1:-test}" in
  run) packages=("${run[@]}") ;;
  test) packages=("${run[@]}" "${test[@]}") ;;
  *)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac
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
