# Runs `knotted --quiet levels check` with ARGS (separated by "|") in one process and in JOBS
# processes and fails unless both print the same report, line for line, up to the speed line.
string(REPLACE "|" ";" args "${ARGS}")
foreach(jobs 1 ${JOBS})
  execute_process(
    COMMAND ${KNOTTED} --quiet levels check --jobs ${jobs} ${args}
    RESULT_VARIABLE rc_${jobs} OUTPUT_VARIABLE out_${jobs} ERROR_VARIABLE err_${jobs})
  string(REGEX REPLACE "simulated [^\n]*real time\n$" "" report_${jobs} "${out_${jobs}}")
endforeach()
message("${out_${JOBS}}${err_${JOBS}}")
if(NOT rc_1 EQUAL rc_${JOBS})
  message(FATAL_ERROR "one process exited with ${rc_1}, ${JOBS} processes with ${rc_${JOBS}}")
endif()
if(report_1 STREQUAL "" OR NOT report_1 STREQUAL report_${JOBS})
  message(FATAL_ERROR "the reports differ; in one process:\n${out_1}")
endif()
if(out_${JOBS} STREQUAL report_${JOBS})
  message(FATAL_ERROR "no speed line at the end")
endif()
