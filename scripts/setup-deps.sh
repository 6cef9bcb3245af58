#!/usr/bin/env bash
# Installs the Debian packages the project needs, and only those that are missing.
# Quiet and idempotent: when everything is present it prints nothing and touches nothing.
# Packages named as arguments are wanted too (clang for ./fuzz.sh).
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config clang-format
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev
  libsqlite3-dev libpq-dev postgresql zlib1g-dev pxlib-dev libcurl4-openssl-dev libpugixml-dev libxlsxwriter-dev
  libzint-dev
  libcli11-dev nlohmann-json3-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  python3-pyftpdlib xvfb xauth poppler-utils zbar-tools fonts-dejavu-core
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Нужны права администратора для установки: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
echo "Устанавливаются пакеты: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
