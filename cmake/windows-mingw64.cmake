# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads
# compilers), for the program and for the Qt it is built against. Tests run
# under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TAVIMORA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAVIMORA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVIMORA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVIMORA_MINGW}-windres)
# The sysroot, and the Windows Qt where the program is built against one.
set(CMAKE_FIND_ROOT_PATH /usr/${TAVIMORA_MINGW} ${TAVIMORA_WINDOWS_QT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Wine, with the Qt variables passed on in Wine's way.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/under-wine.sh)
