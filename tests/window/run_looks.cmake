# Runs one look scenario in a real window on a virtual display and keeps its pictures in
# OUT_DIR: every `screenshot NAME` of the scenario must leave OUT_DIR/NAME.png behind.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR} ${OUT_DIR})
file(STRINGS ${SCENARIO} shot_lines REGEX "^screenshot ")
set(expected)
foreach(line ${shot_lines})
  string(REGEX REPLACE "^screenshot +([^ ]+).*$" "\\1" name "${line}")
  list(APPEND expected ${name})
  file(REMOVE ${OUT_DIR}/${name}.png)
endforeach()
# "# window: WxH" gives a scenario another window than the phone's portrait one.
file(STRINGS ${SCENARIO} window_lines REGEX "^# window: [0-9]+x[0-9]+$")
set(window 540x960)
if(window_lines)
  string(REGEX REPLACE "^# window: " "" window "${window_lines}")
endif()
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1600x1200x24"
    ${KNOTTED} --window ${window} --quiet --test-ads --data-dir ${DATA_DIR} --seed 7
    --scenario ${SCENARIO} --screenshot-dir ${OUT_DIR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message("${out}")
  message("${err}")
  message(FATAL_ERROR "look scenario exited with ${rc}")
endif()
foreach(name ${expected})
  if(NOT EXISTS ${OUT_DIR}/${name}.png)
    message(FATAL_ERROR "no picture ${OUT_DIR}/${name}.png")
  endif()
endforeach()
message("pictures in ${OUT_DIR}: ${expected}")
