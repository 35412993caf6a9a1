# Cross-building for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix): the
# core, the Windows platform layer, quenra-convert.exe and the tests that need no Qt.  Everything
# is linked statically, so the executables need no MinGW DLL beside them, and the tests run under
# Wine (CMake starts every test program through the emulator below).
#
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUENRA_MINGW_PREFIX x86_64-w64-mingw32)
# The POSIX thread model: std::thread and std::mutex need it with GCC 12.
set(CMAKE_C_COMPILER ${QUENRA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUENRA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QUENRA_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QUENRA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libgcc, libstdc++ or winpthread DLL at run time; zlib's static archive over its DLL.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(ZLIB_USE_STATIC_LIBS ON)

find_program(QUENRA_WINE NAMES wine wine64)
if(QUENRA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUENRA_WINE})
endif()
