# `knotted levels daily DATE --out FILE` writes the same bytes on every build and every run: each
# date's file is held to its recorded SHA-256. CASES is a list of DATE=SHA256.
foreach(case ${CASES})
  string(REPLACE "=" ";" parts "${case}")
  list(GET parts 0 date)
  list(GET parts 1 expected)
  set(file ${WORK_DIR}/daily-${date}.json)
  file(REMOVE ${file})
  execute_process(COMMAND ${KNOTTED} levels daily ${date} --out ${file}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "levels daily ${date} exited with ${rc}: ${out}${err}")
  endif()
  file(SHA256 ${file} actual)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "the daily of ${date} is not the recorded one: ${actual}, expected ${expected}")
  endif()
  message("${out}")
endforeach()
