# Turns the community controller database (one mapping a line, '#' comments) into the engine's
# static list, keeping the file's order so the platforms stay grouped as they are there.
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

set(body "")
set(count 0)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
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
# of two thousand std::string costs the compiler far longer than the rest of the engine.
file(WRITE "${OUTPUT}.tmp"
"// Generated from engine/data/gamecontrollerdb.txt by scripts/gamepad_db.cmake: ${count} mappings.\n"
"#include \"input.h\"\n\n"
"#include <iterator>\n\n"
"namespace {\n"
"const char* const kLines[] = {\n${body}};\n"
"}  // namespace\n\n"
"const std::vector<std::string> Input::kGamepadDB(std::begin(kLines), std::end(kLines));\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
