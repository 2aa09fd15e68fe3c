# Runs one scenario from a fresh data directory and checks its exit status (0 unless the file
# says "# expect-exit: N") and, when the file has "# expect-output: TEXT" lines, that each TEXT
# appears in what it printed. "# settings: FILE" runs it with another settings file, named
# from the scenario's own folder; "# test-ads" runs it as a build with test advertisements.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
file(STRINGS ${SCENARIO} exit_lines REGEX "^# expect-exit: ")
set(expected_exit 0)
if(exit_lines)
  string(REGEX REPLACE "^# expect-exit: ([0-9]+).*" "\\1" expected_exit "${exit_lines}")
endif()
file(STRINGS ${SCENARIO} output_lines REGEX "^# expect-output: ")
file(STRINGS ${SCENARIO} settings_lines REGEX "^# settings: ")
set(extra_args)
if(settings_lines)
  string(REGEX REPLACE "^# settings: (.*)$" "\\1" settings_file "${settings_lines}")
  get_filename_component(scenario_dir ${SCENARIO} DIRECTORY)
  set(extra_args --settings ${scenario_dir}/${settings_file})
endif()
file(STRINGS ${SCENARIO} test_ads_lines REGEX "^# test-ads$")
if(test_ads_lines)
  list(APPEND extra_args --test-ads)
endif()

execute_process(
  COMMAND ${KNOTTED} --headless --quiet --data-dir ${DATA_DIR} --seed 7 --scenario ${SCENARIO}
    ${extra_args}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(err)
  message("${err}")
endif()
if(NOT rc EQUAL expected_exit)
  message(FATAL_ERROR "scenario exited with ${rc}, expected ${expected_exit}")
endif()
foreach(line ${output_lines})
  string(REGEX REPLACE "^# expect-output: " "" wanted "${line}")
  string(FIND "${out}${err}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "output lacks: ${wanted}")
  endif()
endforeach()
