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
  # Windows resolves an import it does not know as one of its own (VERSION.dll and WINMM.dll here)
  # from the exe's folder first, before the game has run a line, so a DLL of that name dropped
  # beside the exe would be loaded. These are delay-loaded instead: found at their first call,
  # after the game has limited the search to the system folder. dlltool makes their delay-load
  # libraries from the names that mingw-w64's own import libraries export.
  set(DELAY_LOAD_DIR ${CMAKE_BINARY_DIR}/delay-load)
  file(MAKE_DIRECTORY ${DELAY_LOAD_DIR})
  foreach(dll version winmm)
    find_library(IMPORT_LIBRARY_${dll} ${dll} REQUIRED)
    execute_process(COMMAND ${CMAKE_NM} -g --defined-only ${IMPORT_LIBRARY_${dll}} OUTPUT_VARIABLE symbols
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "__imp_[A-Za-z0-9_]+" names "${symbols}")
    list(TRANSFORM names REPLACE "^__imp_" "")
    list(REMOVE_DUPLICATES names)
    list(SORT names)
    string(JOIN "\n" exports ${names})
    string(TOUPPER ${dll} upper)
    file(WRITE ${DELAY_LOAD_DIR}/${dll}.def "LIBRARY ${upper}.dll\nEXPORTS\n${exports}\n")
    execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${dll}.def --dllname ${upper}.dll
                            --output-delaylib lib${dll}_delay.a
                    WORKING_DIRECTORY ${DELAY_LOAD_DIR} COMMAND_ERROR_IS_FATAL ANY)
    list(TRANSFORM SDL_SYSTEM_LIBRARIES REPLACE "^-l${dll}$" ${DELAY_LOAD_DIR}/lib${dll}_delay.a)
  endforeach()
  target_link_libraries(vostrik_sdl INTERFACE ${SDL_SYSTEM_LIBRARIES})
  add_link_options(-static)
endif()

# No folder of this machine in the binaries: two builds in two folders give the same bytes.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/= -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)
