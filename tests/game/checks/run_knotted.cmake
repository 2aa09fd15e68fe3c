# Runs `knotted --quiet` with ARGS (separated by "|") and checks its exit status against
# EXPECTED_EXIT (one status, or several separated by "|"), that every line listed in
# EXPECTED_LINES (separated by "|") appears in what it printed, and that FORBIDDEN, when given,
# does not.
cmake_policy(SET CMP0057 NEW)
string(REPLACE "|" ";" args "${ARGS}")
execute_process(
  COMMAND ${KNOTTED} --quiet ${args}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
string(REPLACE "|" ";" allowed_exits "${EXPECTED_EXIT}")
if(NOT rc IN_LIST allowed_exits)
  message(FATAL_ERROR "knotted ${args} exited with ${rc}, expected ${EXPECTED_EXIT}")
endif()
string(REPLACE "|" ";" wanted_lines "${EXPECTED_LINES}")
foreach(wanted ${wanted_lines})
  string(FIND "${out}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "output lacks: ${wanted}")
  endif()
endforeach()
if(FORBIDDEN)
  string(FIND "${out}" "${FORBIDDEN}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "output holds: ${FORBIDDEN}")
  endif()
endif()
