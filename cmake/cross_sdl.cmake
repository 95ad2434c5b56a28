# SDL for a cross build, the browser's or Windows': the static libraries scripts/build-sdl made in
# VOSTRIK_SDL_PREFIX, linked by path in the order mixer, image, SDL. By path, since emcc reads
# -lSDL2_mixer as a request for its own downloadable port, and SDL2_image's CMake package asks for
# a libpng that the stb loader does not use.
set(VOSTRIK_SDL_PREFIX "" CACHE PATH "SDL2, SDL2_image and SDL2_mixer built for this target")
if(NOT EXISTS ${VOSTRIK_SDL_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "No SDL libraries in '${VOSTRIK_SDL_PREFIX}': scripts/build-sdl makes them")
endif()

add_library(vostrik_sdl INTERFACE)
# Both ways of naming the headers, as on the desktop: <SDL2/SDL.h> and <SDL.h>.
target_include_directories(vostrik_sdl INTERFACE ${VOSTRIK_SDL_PREFIX}/include ${VOSTRIK_SDL_PREFIX}/include/SDL2)
target_link_libraries(vostrik_sdl INTERFACE ${VOSTRIK_SDL_PREFIX}/lib/libSDL2_mixer.a
  ${VOSTRIK_SDL_PREFIX}/lib/libSDL2_image.a ${VOSTRIK_SDL_PREFIX}/lib/libSDL2.a)
set(VOSTRIK_SDL vostrik_sdl)

if(WIN32)
  # Then the system libraries SDL's pkg-config file names. Every program is linked statically, so
  # it imports only system DLLs; the game has its own main (SDL_MAIN_HANDLED), so SDL2main is left
  # out.
  file(STRINGS ${VOSTRIK_SDL_PREFIX}/lib/pkgconfig/sdl2.pc SDL_SYSTEM_LIBRARIES REGEX "^Libs:")
  string(REGEX MATCHALL "-l[A-Za-z0-9_]+" SDL_SYSTEM_LIBRARIES "${SDL_SYSTEM_LIBRARIES}")
  list(REMOVE_ITEM SDL_SYSTEM_LIBRARIES -lmingw32 -lSDL2main -lSDL2)
  list(REMOVE_DUPLICATES SDL_SYSTEM_LIBRARIES)
  target_link_libraries(vostrik_sdl INTERFACE ${SDL_SYSTEM_LIBRARIES})
  add_link_options(-static)
endif()

# No folder of this machine in the binaries: two builds in two folders give the same bytes.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/= -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)
