#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the program need.
# Does nothing when they are all present; uses sudo when not run as root, and
# without sudo names the missing packages, which root must install.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-charts-dev qt6-translations-l10n
  libsqlcipher-dev sqlcipher libsodium-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libssl-dev openssl
  fonts-noto-cjk poppler-utils xdg-utils
  libcups2-dev cups printer-driver-cups-pdf
  libxlsxwriter-dev unzip
  libpq-dev postgresql
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "They must be installed as root, for example:" >&2
    echo "  su -c 'apt-get install --no-install-recommends ${missing[*]}'" >&2
    exit 1
  fi
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
