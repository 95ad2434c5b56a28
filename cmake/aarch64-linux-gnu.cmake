# Cross-compiling for 64-bit ARM Linux (Debian's arm64) with Debian's crossbuild-essential-arm64,
# for the SDL libraries and the game alike. The arm64 libraries are Debian's, unpacked by
# scripts/arm64-libraries into the folder VOSTRIK_ARM64_ROOT names: taken from the environment when
# the build folder is made (scripts/build-sdl's builds can be given nothing else), then kept in its
# cache, and handed on to CMake's own test projects.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(VOSTRIK_ARM64_ROOT "$ENV{VOSTRIK_ARM64_ROOT}" CACHE PATH "Debian's arm64 libraries, unpacked")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VOSTRIK_ARM64_ROOT)
set(ARM64_ROOT ${VOSTRIK_ARM64_ROOT})
if(NOT EXISTS "${ARM64_ROOT}/usr/include/SDL2/SDL.h")
  message(FATAL_ERROR "No arm64 libraries in '${ARM64_ROOT}' (VOSTRIK_ARM64_ROOT): scripts/arm64-libraries fetches them")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${ARM64_ROOT} /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian keeps a library's configuration headers (SDL's among them) in the multiarch folder, which
# the cross compiler looks for under its own tree only.
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES ${ARM64_ROOT}/usr/include/${CMAKE_LIBRARY_ARCHITECTURE})
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${ARM64_ROOT}/usr/include/${CMAKE_LIBRARY_ARCHITECTURE})
# The linker checks a shared library's own libraries (SDL2's sound, X11 and Wayland clients) in the
# folder too, PulseAudio's private one among them, which libpulse finds by its run path.
set(arm64_libs ${ARM64_ROOT}/lib/${CMAKE_LIBRARY_ARCHITECTURE} ${ARM64_ROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}
               ${ARM64_ROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/pulseaudio)
list(JOIN arm64_libs ":" arm64_libs)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${arm64_libs}")
# On an arm64 machine these are the system's libraries, found without a run path. A run path into
# this folder would not do under qemu either, and the install, taking it out, would leave the
# folder name's length in the package's binary.
set(CMAKE_SKIP_RPATH ON)
# pkg-config reads the arm64 packages' files, and finds what they name inside the folder.
set(ENV{PKG_CONFIG_LIBDIR} ${ARM64_ROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/pkgconfig:${ARM64_ROOT}/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${ARM64_ROOT})
