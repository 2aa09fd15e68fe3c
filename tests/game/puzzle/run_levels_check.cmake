# Runs `knotted levels check` on LEVELS and checks its exit status against EXPECTED_EXIT and that
# every line listed in EXPECTED_LINES (separated by "|") appears in what it printed.
execute_process(
  COMMAND ${KNOTTED} --quiet levels check --levels ${LEVELS}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL EXPECTED_EXIT)
  message(FATAL_ERROR "levels check exited with ${rc}, expected ${EXPECTED_EXIT}")
endif()
string(REPLACE "|" ";" wanted_lines "${EXPECTED_LINES}")
foreach(wanted ${wanted_lines})
  string(FIND "${out}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "output lacks: ${wanted}")
  endif()
endforeach()
