#!/usr/bin/env bash
# Cross-builds the third-party libraries of the 32-bit Windows DLL as static
# archives, from Debian's own source packages, into a prefix outside the
# source tree:
#
#   tools/windows/build-deps.sh            build what is missing, print the prefix
#   tools/windows/build-deps.sh --prefix   print the prefix only
#
# The prefix is $MARLUNE_WINDOWS_CACHE (default ~/.cache/marlune-windows)
# joined with a key made of the source package versions, the cross compiler's
# version and this script, so a prefix is reused until one of them changes.
# Each library is one entry below; a finished entry leaves a stamp, so an
# interrupted run resumes with the next one. Only the parts the library uses
# are built: no programs, tests or documentation of the libraries, and ICU's
# data cut down to what the library reads. JOBS sets the parallel make jobs.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
toolchain=$root/cmake/i686-w64-mingw32.cmake
host=i686-w64-mingw32
jobs=${JOBS:-6}
cache=${MARLUNE_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/marlune-windows}

# Entry name and Debian source package, in build order (later entries link
# earlier ones). zlib is Debian's binary package libz-mingw-w64-dev.
entries=(
  "pugixml pugixml"
  "rapidjson rapidjson"
  "libzip libzip"
  "libdeflate libdeflate"
  "pcre2 pcre2"
  "freetype freetype"
  "harfbuzz harfbuzz"
  "openssl openssl"
  "onetbb onetbb"
  "libpng libpng1.6"
  "pixman pixman"
  "cairo cairo"
  "libjpeg libjpeg-turbo"
  "giflib giflib"
  "libtiff tiff"
  "lcms2 lcms2"
  "libwebp libwebp"
  "openjpeg openjpeg2"
  "libde265 libde265"
  "libaom aom"
  "libheif libheif"
  "stb libstb"
  "icu icu"
  "googletest googletest"
)

# Every version Debian offers of a source package, newest first: the security
# archive's sources are sometimes missing, so fetching falls back to older ones.
source_versions() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -rV | uniq
}

prefix_key() {
  {
    for entry in "${entries[@]}"; do
      set -- $entry
      echo "$1 $(source_versions "$2" | head -1)"
    done
    dpkg-query -W -f='${Package} ${Version}\n' libz-mingw-w64-dev g++-mingw-w64-i686-posix
    cat "$0" "$toolchain"
  } | sha256sum | cut -c1-16
}

prefix=$cache/i686-$(prefix_key)
if [ "${1:-}" = "--prefix" ]; then
  echo "$prefix"
  exit 0
fi
work=$prefix/.work
mkdir -p "$prefix/.stamps" "$work"

# Unpacks the newest source of a package that can be fetched into $work and
# changes into it. Where the archive has lost every version's Debian changes
# (a format 1.0 package whose diff is gone), the original upstream tarball of
# the newest version is taken alone.
fetch() {
  local package=$1 version
  rm -rf "${work:?}/$package"
  mkdir -p "$work/$package"
  cd "$work/$package"
  for version in $(source_versions "$package"); do
    if apt-get source -q "$package=$version" >"$log" 2>&1; then
      echo "  $package $version"
      cd "$(find . -mindepth 1 -maxdepth 1 -type d | head -1)"
      return 0
    fi
  done
  version=$(source_versions "$package" | head -1)
  if apt-get source -q --tar-only "$package=$version" >"$log" 2>&1; then
    echo "  $package $version (upstream tarball only)"
    tar xf ./*.orig.tar.*
    cd "$(find . -mindepth 1 -maxdepth 1 -type d | head -1)"
    return 0
  fi
  cat "$log" >&2
  echo "build-deps: no source of $package could be fetched" >&2
  return 1
}

# Runs a build step with its output in the entry's log, shown when it fails.
run() {
  "$@" >>"$log" 2>&1 || {
    tail -40 "$log" >&2
    echo "build-deps: failed: $*" >&2
    return 1
  }
}

cmake_build() {
  run cmake -S . -B _build -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DMARLUNE_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF "$@"
  run cmake --build _build -j "$jobs"
  run cmake --install _build
}

build_pugixml() {
  cmake_build -DPUGIXML_BUILD_TESTS=OFF
}

build_rapidjson() {
  # Header-only: the headers and the CMake package file are all it installs.
  cmake_build -DRAPIDJSON_BUILD_DOC=OFF -DRAPIDJSON_BUILD_EXAMPLES=OFF -DRAPIDJSON_BUILD_TESTS=OFF
}

build_libzip() {
  cmake_build -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF \
    -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF \
    -DENABLE_ZSTD=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
}

build_libdeflate() {
  # Its Makefile builds programs too and names a static library for another
  # compiler: compile the library alone (the ARM code is for ARM only).
  local source
  for source in lib/*.c lib/x86/cpu_features.c; do
    run $host-gcc-posix -O2 -msse2 -mfpmath=sse -std=c99 -I. -c "$source" -o "${source%.c}.o"
  done
  run $host-ar rcs libdeflate.a lib/*.o lib/x86/*.o
  install -D -m 644 libdeflate.a "$prefix/lib/libdeflate.a"
  install -D -m 644 libdeflate.h "$prefix/include/libdeflate.h"
  local version
  version=$(sed -n 's/#define LIBDEFLATE_VERSION_STRING.*"\(.*\)"/\1/p' libdeflate.h)
  mkdir -p "$prefix/lib/pkgconfig"
  sed -e "s|@PREFIX@|$prefix|" -e "s|@LIBDIR@|$prefix/lib|" -e "s|@INCDIR@|$prefix/include|" \
    -e "s|@VERSION@|$version|" libdeflate.pc.in >"$prefix/lib/pkgconfig/libdeflate.pc"
}

build_pcre2() {
  cmake_build -DPCRE2_SUPPORT_JIT=ON -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF \
    -DPCRE2_SUPPORT_LIBBZ2=OFF -DPCRE2_SUPPORT_LIBZ=OFF -DPCRE2_SUPPORT_LIBREADLINE=OFF \
    -DPCRE2_SHOW_REPORT=OFF
}

build_freetype() {
  cmake_build -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON
}

build_harfbuzz() {
  # GNUInstallDirs comes after the target in its CMakeLists: name the folder.
  cmake_build -DCMAKE_INSTALL_INCLUDEDIR=include -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF
  # The subset library repeats sources that the amalgamated main library
  # already holds; linking both would define them twice.
  local repeated
  repeated=$(sed -n 's/^#include "\(.*\.cc\)"$/\1.obj/p' src/harfbuzz.cc)
  run $host-ar d "$prefix/lib/libharfbuzz-subset.a" $repeated
}

build_openssl() {
  # libcrypto only (SHA-256 and the random bytes of temporary file names),
  # in C: its assembler sources do not assemble for this target.
  run ./Configure mingw --cross-compile-prefix=$host- --prefix="$prefix" --libdir=lib \
    no-shared no-asm no-tests no-dso no-engine no-module no-legacy -msse2 -mfpmath=sse
  # The generated headers (opensslv.h and others) come first: the library's
  # own target does not depend on them.
  run make -j "$jobs" build_generated
  run make -j "$jobs" libcrypto.a libcrypto.pc
  install -D -m 644 libcrypto.a "$prefix/lib/libcrypto.a"
  install -D -m 644 libcrypto.pc "$prefix/lib/pkgconfig/libcrypto.pc"
  mkdir -p "$prefix/include/openssl"
  install -m 644 include/openssl/*.h "$prefix/include/openssl/"
}

build_onetbb() {
  # Built for a DLL of its own, it marks its functions for export; linked
  # statically into marlune.dll they must stay inside it.
  sed -i 's/#define _EXPORT __declspec(dllexport)/#define _EXPORT/' include/oneapi/tbb/detail/_export.h
  cmake_build -DTBB_TEST=OFF -DTBB_EXAMPLES=OFF -DTBB_STRICT=OFF -DTBBMALLOC_BUILD=OFF \
    -DTBB_ENABLE_IPO=OFF
}

build_libpng() {
  cmake_build -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF
}

build_pixman() {
  # The library alone: no tests or demos, whose pictures would need libpng.
  run ./configure --host=$host --prefix="$prefix" --disable-shared --enable-static \
    --disable-gtk --disable-libpng --disable-openmp CFLAGS="-O2 -msse2 -mfpmath=sse"
  run make -j "$jobs" -C pixman
  run make -C pixman install
  install -D -m 644 pixman-1.pc "$prefix/lib/pkgconfig/pixman-1.pc"
}

build_cairo() {
  # The image surface alone, which is all the library draws on: no window
  # system, GL, font or document surfaces, so none of zlib, libpng or
  # FreeType is needed. Only src/ is built (no tests, utilities or docs).
  # Debian's changes to the build files concern the shared library and the
  # performance tools alone: the generated files are kept as they came, rather
  # than regenerated by an automake of the same version.
  find . \( -name Makefile.in -o -name aclocal.m4 -o -name configure -o -name config.h.in \) \
    -exec touch {} +
  # Its Windows file opening converts names to UTF-16 with a function that it
  # otherwise compiles only for the Windows fonts or the PDF surface.
  local cairo_utf16=-DCAIRO_HAS_UTF8_TO_UTF16=1
  PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH= run ./configure --host=$host \
    --prefix="$prefix" --disable-shared --enable-static --disable-gtk-doc --disable-valgrind \
    --disable-xlib --disable-xlib-xrender --disable-xcb --disable-xlib-xcb --disable-xcb-shm \
    --disable-qt --disable-quartz --disable-win32 --disable-win32-font --disable-png \
    --disable-gl --disable-glesv2 --disable-glesv3 --disable-egl --disable-glx --disable-wgl \
    --disable-script --disable-ft --disable-fc --disable-ps --disable-pdf --disable-svg \
    --disable-test-surfaces --disable-tee --disable-xml --disable-gobject --disable-trace \
    --disable-interpreter --disable-symbol-lookup CFLAGS="-O2 -msse2 -mfpmath=sse" \
    CPPFLAGS="$cairo_utf16"
  run make -j "$jobs" -C src
  run make -C src install
}

build_libjpeg() {
  # No SIMD: it would need nasm, and pictures are mostly passed through.
  cmake_build -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=ON
}

build_giflib() {
  # Its Makefile builds programs and documentation too: compile the library alone.
  local sources="dgif_lib.c egif_lib.c gifalloc.c gif_err.c gif_font.c gif_hash.c openbsd-reallocarray.c"
  for source in $sources; do
    run $host-gcc-posix -O2 -msse2 -mfpmath=sse -c "$source" -o "${source%.c}.o"
  done
  run $host-ar rcs libgif.a ./*.o
  install -D -m 644 libgif.a "$prefix/lib/libgif.a"
  install -D -m 644 gif_lib.h "$prefix/include/gif_lib.h"
}

build_libtiff() {
  cmake_build -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF \
    -Djbig=OFF -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF -Dlerc=OFF -Dlibdeflate=OFF -Djpeg12=OFF \
    -Dcxx=OFF -Djpeg=ON -Dzlib=ON
}

build_lcms2() {
  run ./configure --host=$host --prefix="$prefix" --disable-shared --enable-static \
    --without-jpeg --without-tiff CFLAGS="-O2 -msse2 -mfpmath=sse"
  run make -j "$jobs" -C src
  run make -C src install
  run make -C include install
  install -D -m 644 lcms2.pc "$prefix/lib/pkgconfig/lcms2.pc"
}

build_libwebp() {
  # The codec library alone (decoding and encoding): no tools, no mux or
  # demux libraries.
  cmake_build -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
    -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
    -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF \
    -DWEBP_BUILD_LIBWEBPMUX=OFF
}

build_openjpeg() {
  cmake_build -DBUILD_CODEC=OFF -DBUILD_STATIC_LIBS=ON -DBUILD_TESTING=OFF -DBUILD_DOC=OFF
}

build_libde265() {
  # The decoding library alone: no SDL player, encoder or sample programs.
  cmake_build -DENABLE_SDL=OFF -DENABLE_DECODER=OFF -DENABLE_ENCODER=OFF
}

build_libaom() {
  # The AV1 decoder alone, in plain C: its assembler would need nasm, and a
  # picture is decoded once.
  cmake_build -DAOM_TARGET_CPU=generic -DCONFIG_AV1_ENCODER=0 -DCONFIG_RUNTIME_CPU_DETECT=0 \
    -DENABLE_DOCS=0 -DENABLE_EXAMPLES=0 -DENABLE_TESTS=0 -DENABLE_TOOLS=0 -DCONFIG_WEBM_IO=0
}

build_libheif() {
  # HEIC through libde265 and AVIF through libaom's decoder; no encoders,
  # plug-in loading or programs.
  cmake_build -DWITH_LIBDE265=ON -DWITH_AOM_DECODER=ON -DWITH_AOM_ENCODER=OFF -DWITH_X265=OFF \
    -DWITH_DAV1D=OFF -DWITH_RAV1E=OFF -DWITH_SvtEnc=OFF -DWITH_JPEG_DECODER=OFF \
    -DWITH_JPEG_ENCODER=OFF -DWITH_OpenJPEG_DECODER=OFF -DWITH_OpenJPEG_ENCODER=OFF \
    -DWITH_EXAMPLES=OFF -DWITH_GDK_PIXBUF=OFF -DENABLE_PLUGIN_LOADING=OFF -DBUILD_TESTING=OFF \
    -DWITH_FUZZERS=OFF
}

build_stb() {
  # Header-only: the library compiles the picture reader into one of its own files.
  install -D -m 644 stb_image.h "$prefix/include/stb/stb_image.h"
}

# ICU: the common library alone (the library uses no service of i18n),
# compiled straight from its sources, and a static data library holding only
# the items the library reads. The data is cut and turned into C by Debian's
# ICU tools (icu-devtools, the same ICU version), so ICU is not built for this
# machine first.
icu_items() {
  cat <<'LIST'
cnvalias.icu
ibm-5350_P100-1998.cnv
brkitr/res_index.res
brkitr/root.res
brkitr/char.brk
brkitr/line.brk
brkitr/burmesedict.dict
brkitr/khmerdict.dict
brkitr/laodict.dict
brkitr/thaidict.dict
uts46.nrm
LIST
}

build_icu() {
  local data name flags
  data=$(ls source/data/in/icudt*l.dat)
  name=$(basename "$data" l.dat)
  # The items are taken without the ones they name for other services (word
  # and sentence breaks, the CJK dictionary), which the library never opens.
  icu_items >_items.txt
  mkdir -p _items _cut _objects
  run icupkg -x _items.txt -d _items "$data"
  # The package keeps the original's name (the item names carry it); the C
  # symbol that ICU looks for is named after the file.
  run icupkg --ignore-deps -a _items.txt -s _items new "_cut/${data##*/}"
  mv "_cut/${data##*/}" "_cut/$name.dat"
  run genccode -q -d _cut "_cut/$name.dat"
  run $host-gcc-posix -O1 -Isource/common -c "_cut/${name}_dat.c" -o _cut/data.o
  run $host-ar rcs libicudt.a _cut/data.o

  flags="-O2 -msse2 -mfpmath=sse -DU_COMMON_IMPLEMENTATION -DU_STATIC_IMPLEMENTATION -DU_ATTRIBUTE_DEPRECATED="
  # Each compiler run writes the objects of its sources into the folder it runs in.
  (cd _objects && find ../source/common -maxdepth 1 -name '*.cpp' -print0 |
    run xargs -0 -P "$jobs" -n 8 $host-g++-posix $flags -I../source/common -c)
  run $host-ar rcs libicuuc.a _objects/*.o
  install -D -m 644 libicuuc.a "$prefix/lib/libicuuc.a"
  install -D -m 644 libicudt.a "$prefix/lib/libicudt.a"
  mkdir -p "$prefix/include/unicode"
  install -m 644 source/common/unicode/*.h "$prefix/include/unicode/"
}

build_googletest() {
  cmake_build -Dgtest_disable_pthreads=OFF
}

selected=("$@")
for entry in "${entries[@]}"; do
  set -- $entry
  name=$1 package=$2
  if [ ${#selected[@]} -gt 0 ] && [[ " ${selected[*]} " != *" $name "* ]]; then continue; fi
  [ -f "$prefix/.stamps/$name" ] && continue
  echo "build-deps: $name"
  start=$(date +%s)
  log=$work/$name.log
  fetch "$package"
  "build_$name"
  cd "$root"
  rm -rf "${work:?}/$package" "$log"
  echo "$(( $(date +%s) - start ))s" >"$prefix/.stamps/$name"
done
rm -rf "$work"
echo "$prefix"
