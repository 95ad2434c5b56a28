# SDL for a Linux build, this machine's or arm64's: Debian's SDL2, with SDL2_image and SDL2_mixer
# that scripts/build-sdl builds for the target and the game links into itself. They read what the
# game's content is made of, as in the browser's and Windows' builds: PNG through stb_image, WAV
# and Ogg Vorbis through the mixer's own readers. Debian's builds of the two read every format
# their libraries know, and those libraries (a synthesizer with its sound fonts, a sound server's
# client, TIFF and WebP among them) are what a player would install and the game would load
# before its first picture. build-sdl returns at once once it has built them. The arm64 build is
# handed its own in VOSTRIK_SDL_PREFIX by scripts/cross-build, and finds Debian's arm64 SDL2
# through the toolchain's pkg-config.
set(VOSTRIK_SDL_PREFIX "" CACHE PATH "SDL2_image and SDL2_mixer built for this target (by default build-sdl linux's)")
if(NOT VOSTRIK_SDL_PREFIX)
  execute_process(COMMAND bash ${VOSTRIK_ROOT}/scripts/build-sdl linux
                  OUTPUT_VARIABLE VOSTRIK_SDL_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
add_library(vostrik_sdl INTERFACE)
# Before Debian's SDL2 folder, which holds the headers of Debian's builds of the two as well.
target_include_directories(vostrik_sdl BEFORE INTERFACE ${VOSTRIK_SDL_PREFIX}/include ${VOSTRIK_SDL_PREFIX}/include/SDL2)
target_link_libraries(vostrik_sdl INTERFACE ${VOSTRIK_SDL_PREFIX}/lib/libSDL2_mixer.a
  ${VOSTRIK_SDL_PREFIX}/lib/libSDL2_image.a PkgConfig::SDL2 m)
set(VOSTRIK_SDL vostrik_sdl)
