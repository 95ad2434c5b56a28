# What every build of the game shares, the desktop's, the browser's, Windows' and arm64's: the
# language, the warnings, the arithmetic, the Linux builds' hardening, the compiler cache, and the
# controller list made from the database.
# Included right after project().
get_filename_component(VOSTRIK_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release)
endif()

# The game's arithmetic is single precision and must give the same numbers everywhere:
# no fused multiply-add may change a rounding.
add_compile_options(-Wall -Wextra -ffp-contract=off)

# The Linux builds are hardened as Debian builds every package: the flags dpkg-buildflags
# adds for hardening=+all, taken as what it gives with them less what it gives without, so neither
# its optimisation nor its other flags come along (the build type keeps its own). None of them
# changes a rounding. Fortified calls need an optimising build: a Debug build would only be warned.
# They are flags for Debian's compilers and C library, asked for the build's Debian architecture
# (VOSTRIK_DEB_ARCH, which names the package too): the browser's and Windows' builds and the
# sanitizers' build go without.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_LIBRARY_ARCHITECTURE)
  find_program(DPKG_ARCHITECTURE dpkg-architecture)
  if(DPKG_ARCHITECTURE)
    execute_process(COMMAND ${DPKG_ARCHITECTURE} -t ${CMAKE_LIBRARY_ARCHITECTURE} -q DEB_HOST_ARCH
                    OUTPUT_VARIABLE VOSTRIK_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
endif()
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT VOSTRIK_SANITIZE)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(DPKG_BUILDFLAGS AND VOSTRIK_DEB_ARCH)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      foreach(hardening +all -all)
        execute_process(COMMAND env DEB_HOST_ARCH=${VOSTRIK_DEB_ARCH} DEB_BUILD_MAINT_OPTIONS=hardening=${hardening}
                                ${DPKG_BUILDFLAGS} --get ${kind}
                        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags_${hardening} UNIX_COMMAND "${flags}")
      endforeach()
      set(HARDENING_${kind} ${flags_+all})
      list(REMOVE_ITEM HARDENING_${kind} ${flags_-all})
    endforeach()
  else()
    message(WARNING "dpkg-buildflags (package dpkg-dev) not found: the game is built without Debian's hardening")
  endif()
  foreach(flag IN LISTS HARDENING_CPPFLAGS)
    if(flag MATCHES "^-D_FORTIFY_SOURCE")
      add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
    else()
      add_compile_options(${flag})
    endif()
  endforeach()
  add_compile_options(${HARDENING_CXXFLAGS})
  add_link_options(${HARDENING_LDFLAGS})
  list(JOIN HARDENING_CPPFLAGS " " shown_cpp)
  list(JOIN HARDENING_CXXFLAGS " " shown_cxx)
  list(JOIN HARDENING_LDFLAGS " " shown_ld)
  message(STATUS "Hardening: ${shown_cpp} ${shown_cxx} ${shown_ld}")
endif()

# ccache, where the machine has it, keeps what was compiled for the next build of any clone on
# this machine: paths under the clone are taken as relative to it, so another clone's objects
# match. emcc is a driver whose options ccache does not know; it runs its own compiler through the
# wrapper it is given instead.
find_program(CCACHE ccache)
if(CCACHE)
  # The sloppiness lets it keep objects compiled with a precompiled header (below).
  set(launcher env CCACHE_BASEDIR=${VOSTRIK_ROOT} CCACHE_NOHASHDIR=1
                   CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime)
  if(EMSCRIPTEN)
    list(APPEND launcher EM_COMPILER_WRAPPER=${CCACHE})
  else()
    list(APPEND launcher ${CCACHE})
  endif()
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# The controller database is a plain text file for every platform; the build keeps the lines of
# the one it targets, named as SDL_GetPlatform() names it there, in the list the engine hands to
# SDL, in GAMEPAD_DB_CPP. The name is built into that list too (Input::kGamepadPlatform).
if(EMSCRIPTEN)
  set(GAMEPAD_PLATFORM Emscripten)
elseif(WIN32)
  set(GAMEPAD_PLATFORM Windows)
elseif(APPLE)
  set(GAMEPAD_PLATFORM "Mac OS X")
else()
  # Linux, FreeBSD, NetBSD, OpenBSD: SDL names them as CMake does.
  set(GAMEPAD_PLATFORM ${CMAKE_SYSTEM_NAME})
endif()
set(GAMEPAD_DB ${VOSTRIK_ROOT}/engine/data/gamecontrollerdb.txt)
set(GAMEPAD_DB_CPP ${CMAKE_BINARY_DIR}/generated/gamepad_db.cpp)
add_custom_command(
  OUTPUT ${GAMEPAD_DB_CPP}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${GAMEPAD_DB} -DOUTPUT=${GAMEPAD_DB_CPP} -DPLATFORM=${GAMEPAD_PLATFORM}
          -P ${VOSTRIK_ROOT}/scripts/gamepad_db.cmake
  DEPENDS ${GAMEPAD_DB} ${VOSTRIK_ROOT}/scripts/gamepad_db.cmake
  COMMENT "Building the controller mapping list for ${GAMEPAD_PLATFORM}"
  VERBATIM)

# Most of a source file's compile time went to reading the standard library's and SDL's headers
# again; they are compiled once per target instead. Each file still includes what it uses.
set(VOSTRIK_PRECOMPILED_STD <algorithm> <array> <cmath> <filesystem> <functional> <map> <memory>
                            <numbers> <random> <stdexcept> <string> <unordered_map> <vector>)
set(VOSTRIK_PRECOMPILED ${VOSTRIK_PRECOMPILED_STD} <SDL2/SDL.h>)

# The game's sources, one list for every build: the engine with the controller list, and the game
# without its entry point, which each build links into its own executable.
file(GLOB VOSTRIK_ENGINE_SOURCES CONFIGURE_DEPENDS ${VOSTRIK_ROOT}/engine/*.cpp)
file(GLOB VOSTRIK_GAME_SOURCES CONFIGURE_DEPENDS ${VOSTRIK_ROOT}/game/*.cpp)
set(VOSTRIK_MAIN ${VOSTRIK_ROOT}/game/main.cpp)
list(REMOVE_ITEM VOSTRIK_GAME_SOURCES ${VOSTRIK_MAIN})

# The libraries vostrik_engine and vostrik_game from those sources, linked against SDL (a target or
# library files) and holding the window icon's pixels made by the generator. After identity.cmake.
function(vostrik_add_game_libraries sdl window_icon_cpp)
  add_library(vostrik_engine STATIC ${VOSTRIK_ENGINE_SOURCES} ${GAMEPAD_DB_CPP})
  target_include_directories(vostrik_engine PUBLIC ${VOSTRIK_ROOT}/engine)
  target_link_libraries(vostrik_engine PUBLIC ${sdl})
  target_precompile_headers(vostrik_engine PRIVATE ${VOSTRIK_PRECOMPILED})
  add_library(vostrik_game STATIC ${VOSTRIK_GAME_SOURCES} ${window_icon_cpp})
  target_include_directories(vostrik_game PUBLIC ${VOSTRIK_ROOT}/game)
  target_link_libraries(vostrik_game PUBLIC vostrik_engine)
  target_precompile_headers(vostrik_game PRIVATE ${VOSTRIK_PRECOMPILED})
  target_compile_definitions(vostrik_game PUBLIC VOSTRIK_APP_ID="${VOSTRIK_APP_ID}"
                                                 VOSTRIK_INSTALLED_CONTENT="${VOSTRIK_INSTALLED_CONTENT}")
endfunction()
