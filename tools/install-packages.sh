#!/usr/bin/env bash
# Installs the Debian packages listed in the given list files (default:
# tools/packages.txt, what building and using the plug-in needs):
# tools/install-packages.sh [list...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
lists=("$@")
if [ "${#lists[@]}" -eq 0 ]; then
    lists=("$here/packages.txt")
fi
mapfile -t packages < <(cat "${lists[@]}" | grep -v -E '^\s*(#|$)')

# Nothing to do (and no package index to fetch) when all are there.
missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ "${#missing[@]}" -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" != 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
