# Shared part of the Windows cross builds with Debian's mingw-w64 (posix
# threads). The two toolchain files beside this one set ZINTARO_MINGW_PREFIX
# and the processor, then include it.
#
# Everything is linked statically (libgcc, libstdc++, winpthread), so the
# programs import nothing but Windows' own DLLs. Tests run under wine through
# tests/windows/wine-run.sh, which gives each run a fresh prefix.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${ZINTARO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZINTARO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZINTARO_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZINTARO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../tests/windows/wine-run.sh")
endif()
