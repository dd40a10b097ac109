# Cross build for 32-bit Windows with Debian's mingw-w64 (posix threads model,
# which gives std::thread and std::mutex). The third-party libraries are
# static archives under MARLUNE_WINDOWS_PREFIX, made by
# tools/windows/build-deps.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

if(NOT MARLUNE_WINDOWS_PREFIX)
  set(MARLUNE_WINDOWS_PREFIX "$ENV{MARLUNE_WINDOWS_PREFIX}")
endif()
set(MARLUNE_WINDOWS_PREFIX "${MARLUNE_WINDOWS_PREFIX}" CACHE PATH
    "Prefix holding the cross-built third-party libraries")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MARLUNE_WINDOWS_PREFIX)

# SSE2 arithmetic: x87 excess precision would change exact comparisons and
# rounding ties. The libraries are linked statically (the import macros of
# ICU, PCRE2 and libzip must know), and so are the compiler's runtime and
# winpthread: the DLL needs only the system's DLLs.
set(_marlune_flags "-msse2 -mfpmath=sse -DU_STATIC_IMPLEMENTATION -DPCRE2_STATIC -DZIP_STATIC")
set(CMAKE_C_FLAGS_INIT "${_marlune_flags}")
set(CMAKE_CXX_FLAGS_INIT "${_marlune_flags}")
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
endforeach()

set(CMAKE_FIND_ROOT_PATH "${MARLUNE_WINDOWS_PREFIX}" /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ZLIB_USE_STATIC_LIBS ON)
set(ENV{PKG_CONFIG_LIBDIR} "${MARLUNE_WINDOWS_PREFIX}/lib/pkgconfig:/usr/i686-w64-mingw32/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Test programs run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../tools/windows/wine-run")
