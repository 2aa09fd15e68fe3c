# `knotted levels check` on a catalogue that cannot be read stops with status 2 and says why
# once, whether the log is echoed or not.
set(missing ${WORK_DIR}/no-such-catalogue)
file(REMOVE_RECURSE ${missing})
foreach(quiet "" "--quiet")
  execute_process(COMMAND ${KNOTTED} ${quiet} levels check --levels ${missing}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "levels check ${quiet}: exited with ${rc}, expected 2\n${out}${err}")
  endif()
  string(REGEX MATCHALL "catalogue.json: [^\n]*cannot be opened" said "${out}${err}")
  list(LENGTH said times)
  if(NOT times EQUAL 1)
    message(FATAL_ERROR "levels check ${quiet}: the reason is said ${times} times\n${out}${err}")
  endif()
endforeach()
