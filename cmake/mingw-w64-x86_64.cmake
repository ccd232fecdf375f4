# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, g++-mingw-w64-x86-64-posix). The programs are linked statically, so
# they run under Wine or on Windows without the compiler's DLLs beside them.
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(WIRKO_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${WIRKO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WIRKO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${WIRKO_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${WIRKO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Tests run through Wine (ctest, and the discovery of GoogleTest cases).
find_program(WIRKO_WINE NAMES wine wine64)
if(WIRKO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WIRKO_WINE})
endif()
