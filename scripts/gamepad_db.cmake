# Turns the community controller database (one mapping a line, '#' comments) into the engine's
# static list, keeping the file's order so the platforms stay grouped as they are there.
file(STRINGS "${INPUT}" lines ENCODING UTF-8)
set(body "")
set(count 0)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  string(APPEND body "    R\"gcdb(${line})gcdb\",\n")
  math(EXPR count "${count} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp"
"// Generated from engine/data/gamecontrollerdb.txt by scripts/gamepad_db.cmake: ${count} mappings.\n"
"#include \"input.h\"\n\n"
"const std::vector<std::string> Input::kGamepadDB{\n${body}};\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
