# Cross build for 64-bit Windows with Debian's MinGW-w64 compiler (the
# posix thread model, which std::thread needs). The programs are linked
# statically, so they run under Wine or on Windows without any DLL beside
# them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HOSTMUSTER_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HOSTMUSTER_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HOSTMUSTER_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${HOSTMUSTER_MINGW_PREFIX}-windres)

# Headers and libraries come from the MinGW sysroot only, never from the
# build machine's /usr/include or /usr/lib.
set(CMAKE_FIND_ROOT_PATH /usr/${HOSTMUSTER_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
