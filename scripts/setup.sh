#!/usr/bin/env bash
# Installs what the project needs to build and run on Debian 12. Safe to run again; quick when all is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache clang-14 lld
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev librecast-dev nlohmann-json3-dev libboost1.81-dev libfmt-dev
  libzip-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev libglm-dev
  libsdl2-dev libgl-dev libimgui-dev libstb-dev libfccp-dev
  fonts-wqy-microhei
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
