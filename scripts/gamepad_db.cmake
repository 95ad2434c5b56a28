# Turns the community controller database (one mapping a line, '#' comments) into the engine's
# static list for one platform: the lines SDL's own file loader would keep there, those whose
# platform field names PLATFORM (as SDL_GetPlatform() does), in the file's order. Handed one by
# one to SDL_GameControllerAddMapping, which reads no platform field, another platform's line
# would replace this one's for the same controller.
#   cmake -DINPUT=<gamecontrollerdb.txt> -DOUTPUT=<gamepad_db.cpp> -DPLATFORM=<name> -P gamepad_db.cmake
#
# The file is split by hand rather than with file(STRINGS): a CMake list would join lines at an
# unbalanced '[' in a product name, split them at a ';', and swallow a line break after a '\'.
# Those characters are swapped for control bytes while the text is a list, then put back.
file(READ "${INPUT}" text)
string(ASCII 1 semicolon_mark)
string(ASCII 2 open_mark)
string(ASCII 3 close_mark)
string(ASCII 4 backslash_mark)
string(REPLACE "\\" "${backslash_mark}" text "${text}")
string(REPLACE ";" "${semicolon_mark}" text "${text}")
string(REPLACE "[" "${open_mark}" text "${text}")
string(REPLACE "]" "${close_mark}" text "${text}")
string(REPLACE "\r" "" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

string(TOLOWER "${PLATFORM}" platform)
set(body "")
set(count 0)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  # As SDL's loader reads it: the first "platform:", up to the next comma, compared without case;
  # a line without one is not kept.
  string(FIND "${line}" "platform:" at)
  if(at EQUAL -1)
    continue()
  endif()
  math(EXPR at "${at} + 9")
  string(SUBSTRING "${line}" ${at} -1 field)
  string(FIND "${field}" "," comma)
  if(comma EQUAL -1)
    continue()
  endif()
  string(SUBSTRING "${field}" 0 ${comma} field)
  string(TOLOWER "${field}" field)
  if(NOT field STREQUAL platform)
    continue()
  endif()
  string(REPLACE "${semicolon_mark}" ";" line "${line}")
  string(REPLACE "${open_mark}" "[" line "${line}")
  string(REPLACE "${close_mark}" "]" line "${line}")
  string(REPLACE "${backslash_mark}" "\\" line "${line}")
  string(FIND "${line}" ")gcdb\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "A mapping contains the raw-string delimiter: ${line}")
  endif()
  string(APPEND body "    R\"gcdb(${line})gcdb\",\n")
  math(EXPR count "${count} + 1")
endforeach()
# The lines as plain literals, made into the list's strings when the program starts: a braced list
# of a thousand std::string costs the compiler far longer than the rest of the engine. A platform
# the database has no line for (the browser's) gets an empty list.
file(WRITE "${OUTPUT}.tmp"
"// Generated from engine/data/gamecontrollerdb.txt by scripts/gamepad_db.cmake: the ${count} mappings\n"
"// for ${PLATFORM}.\n"
"#include \"input.h\"\n\n"
"#include <array>\n\n"
"namespace {\n"
"constexpr std::array<const char*, ${count}> kLines{{\n${body}}};\n"
"}  // namespace\n\n"
"const char* const Input::kGamepadPlatform = \"${PLATFORM}\";\n"
"const std::vector<std::string> Input::kGamepadDB(kLines.begin(), kLines.end());\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
