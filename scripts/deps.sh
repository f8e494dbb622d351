#!/usr/bin/env bash
# Installs the Debian 12 packages VUMO needs to build, run and test, when
# missing (through sudo when not run as root). One dpkg query for all of
# them, so that a machine that has them all pays a few milliseconds.
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config
      qt6-base-dev qt6-translations-l10n libxcb1-dev
      libsqlite3-dev
      googletest libgtest-dev libgmock-dev libbenchmark-dev
      xvfb openbox imagemagick fonts-dejavu-core fonts-dejavu-extra fonts-dseg
      poppler-utils unzip clang-format)
declare -A installed=()
while read -r name status; do
  [ "$status" = ii ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${pkgs[@]}" 2>/dev/null || true)
missing=()
for p in "${pkgs[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
