# Shared part of the MinGW-w64 toolchain files: include it after setting VELMORA_MINGW_TRIPLE and
# CMAKE_SYSTEM_PROCESSOR. Debian's posix-thread compilers are named explicitly: the win32-thread
# ones lack std::mutex, and the plain names follow whichever flavour was installed last.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${VELMORA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELMORA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VELMORA_MINGW_TRIPLE}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)

set(CMAKE_FIND_ROOT_PATH /usr/${VELMORA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained executable: libgcc, libstdc++ and winpthread linked in, so that it needs only
# the DLLs that come with Windows.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
