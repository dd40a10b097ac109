# Every library is a Debian package installed by `make deps`.
find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
# libdeflate compresses the PDF streams; zlib inflates package parts and pictures.
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(pugixml CONFIG REQUIRED)
find_package(RapidJSON CONFIG REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(Freetype REQUIRED)
# No version file ships with HarfBuzz's config: ask for no version.
find_package(harfbuzz CONFIG REQUIRED)
find_package(Threads REQUIRED)
# Picture codecs: decoding of pictures that are not passed through, PNG
# encoding of the normalised ones, and ICC profile checks.
find_package(PNG REQUIRED)
find_package(libjpeg-turbo CONFIG REQUIRED)
find_package(GIF REQUIRED)
find_package(TIFF REQUIRED)
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp)
pkg_check_modules(OPENJP2 REQUIRED IMPORTED_TARGET libopenjp2)
pkg_check_modules(HEIF REQUIRED IMPORTED_TARGET libheif)
pkg_check_modules(LCMS2 REQUIRED IMPORTED_TARGET lcms2)
# cairo's image backend rasterises the coverage planes of blurred shape effects.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
# stb_image is header-only; one translation unit compiles the BMP, TGA and PNM readers.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
# oneTBB: the parallel loop of the font index build.
find_package(TBB CONFIG REQUIRED)
# Hyphenation: the Liang patterns of hyphen-en-us and hyphen-de, turned into
# sources on the build host (also when cross-building) by a Python script.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(MARLUNE_HYPHENATION_DIR "/usr/share/hyphen" CACHE PATH
    "Folder of the installed hyphenation pattern files hyph_en_US.dic and hyph_de_DE.dic")
foreach(file hyph_en_US.dic hyph_de_DE.dic)
  if(NOT EXISTS "${MARLUNE_HYPHENATION_DIR}/${file}")
    message(FATAL_ERROR "${MARLUNE_HYPHENATION_DIR}/${file} is missing: install Debian's hyphen-en-us "
                        "and hyphen-de (make deps), or set MARLUNE_HYPHENATION_DIR")
  endif()
endforeach()
if(MARLUNE_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(MARLUNE_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
if(WIN32)
  include(cmake/StaticDependencies.cmake)
endif()
