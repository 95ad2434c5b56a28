# Runs the seeded same-numbers run and compares the SHA-256 of its output with the recorded one
# (the same value as `vostrik_same_numbers | sha256sum`); with RECORD on, writes it instead.
#   cmake [-DEMULATOR=<program that runs it>] -DRUN=<vostrik_same_numbers> -DCONTENT=<folder with content/>
#         -DDIGEST=<file> [-DRECORD=ON] -P tests/same_numbers/digest.cmake
execute_process(COMMAND ${EMULATOR} ${RUN} WORKING_DIRECTORY ${CONTENT}
                OUTPUT_VARIABLE lines ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${RUN} failed (${status}):\n${errors}")
endif()
string(SHA256 digest "${lines}")
string(REGEX MATCHALL "\n" ends "${lines}")
list(LENGTH ends count)

if(RECORD)
  file(WRITE ${DIGEST} "${digest}\n")
  message(STATUS "Recorded ${digest} for ${count} seconds of seeded play in ${DIGEST}")
  return()
endif()

file(READ ${DIGEST} recorded)
string(STRIP "${recorded}" recorded)
if(NOT digest STREQUAL recorded)
  string(REGEX MATCH "[^\n]*\n$" last "${lines}")
  message(FATAL_ERROR "The seeded run played differently: its digest is ${digest}, recorded ${recorded}.\n"
          "Its last line: ${last}"
          "A change to a rule of the game made on purpose is recorded again with make record-numbers.")
endif()
message(STATUS "The seeded run's ${count} seconds of play match the recorded digest")
