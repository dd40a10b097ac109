# The Windows build links every third-party library as a static archive
# (tools/windows/build-deps.sh). Their package files name only the library
# itself, so what each one needs in turn is added here.
find_package(ICU REQUIRED COMPONENTS data)
set_property(TARGET ICU::uc APPEND PROPERTY INTERFACE_LINK_LIBRARIES ICU::data)
set_property(TARGET Freetype::Freetype APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
set_property(TARGET harfbuzz::harfbuzz APPEND PROPERTY INTERFACE_LINK_LIBRARIES Freetype::Freetype)
set_property(TARGET PkgConfig::LIBZIP APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
set_property(TARGET OpenSSL::Crypto APPEND PROPERTY INTERFACE_LINK_LIBRARIES ws2_32 crypt32 bcrypt)

# HarfBuzz's CMake package has no subset target.
if(NOT TARGET harfbuzz::subset)
  find_library(MARLUNE_HARFBUZZ_SUBSET harfbuzz-subset REQUIRED)
  add_library(harfbuzz::subset STATIC IMPORTED)
  set_target_properties(harfbuzz::subset PROPERTIES IMPORTED_LOCATION "${MARLUNE_HARFBUZZ_SUBSET}"
    INTERFACE_LINK_LIBRARIES harfbuzz::harfbuzz)
endif()

# The picture libraries. libjpeg-turbo built without its shared library
# names its target after the static one.
if(NOT TARGET libjpeg-turbo::jpeg)
  add_library(libjpeg-turbo::jpeg ALIAS libjpeg-turbo::jpeg-static)
endif()
if(TARGET TIFF::TIFF)
  find_package(JPEG REQUIRED)
  set_property(TARGET TIFF::TIFF APPEND PROPERTY INTERFACE_LINK_LIBRARIES JPEG::JPEG ZLIB::ZLIB)
endif()
# OpenJPEG's header marks its functions for import from a DLL unless told.
set_property(TARGET PkgConfig::OPENJP2 APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS OPJ_STATIC)
# libheif's decoders: HEVC through libde265, AV1 through libaom (which uses
# winpthread).
find_library(MARLUNE_DE265 de265 REQUIRED)
find_library(MARLUNE_AOM aom REQUIRED)
set_property(TARGET PkgConfig::HEIF APPEND PROPERTY INTERFACE_LINK_LIBRARIES "${MARLUNE_DE265}" "${MARLUNE_AOM}"
  Threads::Threads)
if(TARGET PNG::PNG)
  set_property(TARGET PNG::PNG APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
endif()

# cairo's package file names pixman among its private requirements only.
find_library(MARLUNE_PIXMAN pixman-1 REQUIRED)
set_property(TARGET PkgConfig::CAIRO APPEND PROPERTY INTERFACE_LINK_LIBRARIES "${MARLUNE_PIXMAN}")
