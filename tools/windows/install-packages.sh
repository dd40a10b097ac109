#!/usr/bin/env bash
# Installs what the Windows build needs from Debian, when it is missing: the
# mingw-w64 cross compiler (posix threads), zlib for it, the tools that fetch
# and unpack source packages, ICU's data tools, and Wine (32-bit, which needs the i386
# architecture). Adds the deb-src type to the machine's Debian sources entry
# so that tools/windows/build-deps.sh can fetch the libraries' sources.
set -euo pipefail

packages=(g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix libz-mingw-w64-dev dpkg-dev icu-devtools
  wine wine32:i386 python3)
sources=/etc/apt/sources.list.d/debian.sources

update=0
if [ -f "$sources" ] && grep -q '^Types: deb$' "$sources"; then
  sed -i 's/^Types: deb$/Types: deb deb-src/' "$sources"
  update=1
fi
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  update=1
fi
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ] || [ "$update" -eq 1 ]; then
  apt-get update
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
