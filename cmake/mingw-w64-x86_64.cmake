# Cross build for 64-bit Windows (x86_64) with mingw-w64; see mingw-w64.cmake.
#
#   cmake --preset windows-x64
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZINTARO_MINGW_PREFIX x86_64-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")
