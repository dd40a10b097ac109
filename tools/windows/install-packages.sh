#!/usr/bin/env bash
# Installs what the Windows build needs from Debian, when it is missing: the
# mingw-w64 cross compiler (posix threads), zlib for it, the tools that fetch
# and unpack source packages, ICU's data tools, the hyphenation pattern files
# the build embeds, and Wine (32-bit, which needs the i386 architecture).
# Adds the deb-src type to the machine's Debian sources entry so that
# tools/windows/build-deps.sh can fetch the libraries' sources.
#
# An i386 library must have the very version of its installed amd64 twin
# (libc6, zlib1g, libssl3, ...). apt would rather upgrade the machine's own
# packages to the newest version than install an older i386 one, so each such
# twin is asked for at the installed version when the archive still has it.
# Only what cannot be matched that way is upgraded, and it is printed first.
set -euo pipefail

packages=(g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix libz-mingw-w64-dev dpkg-dev icu-devtools
  wine wine32:i386 python3 hyphen-en-us hyphen-de)
sources=/etc/apt/sources.list.d/debian.sources
apt_options=(-o DPkg::Lock::Timeout=600 -y --no-install-recommends)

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
  apt-get -o DPkg::Lock::Timeout=600 update
fi
[ ${#missing[@]} -gt 0 ] || exit 0

# upgrades REQUEST...: "package installed-version" for each installed package
# that installing REQUEST would upgrade.
upgrades() {
  apt-get install -s "${apt_options[@]}" "$@" 2>/dev/null |
    sed -n 's/^Inst \([^ ]*\) \[\([^]]*\)\].*/\1 \2/p'
}

# new_i386 REQUEST...: "package version" for each i386 package that
# installing REQUEST would add.
new_i386() {
  apt-get install -s "${apt_options[@]}" "$@" 2>/dev/null |
    sed -n 's/^Inst \([^ ]*\):i386 (\([^ ]*\) .*/\1 \2/p'
}

# An i386 package asked for at an older version can bring twins of its own,
# so this repeats until no twin is left to match.
request=("${missing[@]}")
for _ in 1 2 3 4 5; do
  added=0
  while read -r package version; do
    [ -n "$package" ] || continue
    installed=$(dpkg-query -W -f='${Status} ${Version}' "$package:amd64" 2>/dev/null |
      sed -n 's/^install ok installed //p' || true)
    [ -n "$installed" ] && [ "$installed" != "$version" ] || continue
    if apt-cache madison "$package:i386" 2>/dev/null | awk -F' [|] ' '{print $2}' | grep -qxF "$installed"; then
      request+=("$package:i386=$installed")
      added=1
    fi
  done < <(new_i386 "${request[@]}")
  [ "$added" -eq 1 ] || break
done

left=$(upgrades "${request[@]}")
if [ -n "$left" ]; then
  echo "The 32-bit Wine packages need these installed packages upgraded to the archive's version:"
  echo "$left" | sed 's/^/  /'
fi
echo "installing: ${request[*]}"
DEBIAN_FRONTEND=noninteractive apt-get install "${apt_options[@]}" "${request[@]}"
