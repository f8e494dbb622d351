#!/usr/bin/env bash
# Installs the Debian 12 packages VUMO needs to build, run and test, when missing.
set -euo pipefail
pkgs=(build-essential cmake pkg-config
      qt6-base-dev qt6-translations-l10n libxcb1-dev
      libsqlite3-dev libxlsxwriter-dev
      googletest libgtest-dev libgmock-dev libbenchmark-dev
      xvfb openbox imagemagick fonts-dejavu-core fonts-dejavu-extra fonts-dseg
      poppler-utils unzip clang-format)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
