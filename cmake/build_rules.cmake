# What every build of the game shares, the desktop's and the browser's: the language, the warnings,
# the arithmetic, and the controller list made from the database. Included right after project().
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

# The controller database is a plain text file; the build turns it into the list the engine hands
# to SDL, in GAMEPAD_DB_CPP.
set(GAMEPAD_DB ${VOSTRIK_ROOT}/engine/data/gamecontrollerdb.txt)
set(GAMEPAD_DB_CPP ${CMAKE_BINARY_DIR}/generated/gamepad_db.cpp)
add_custom_command(
  OUTPUT ${GAMEPAD_DB_CPP}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${GAMEPAD_DB} -DOUTPUT=${GAMEPAD_DB_CPP}
          -P ${VOSTRIK_ROOT}/scripts/gamepad_db.cmake
  DEPENDS ${GAMEPAD_DB} ${VOSTRIK_ROOT}/scripts/gamepad_db.cmake
  COMMENT "Building the controller mapping list")
