# Each case: the arguments (a ;-list) and a text the error output must hold. None may start the
# game: a value that slipped through would run for ever (--frames -5) or open a window.
set(cases
  "--headless|--frames|-5|--frames: Value -5 not in range"
  "--headless|--frames|nan|--frames"
  "--headless|--frames|99999999999|--frames: Value 99999999999 not in range"
  "--headless|--seed|-1|--seed: expected a whole number from 0 to 18446744073709551615, got -1"
  "--headless|--seed|18446744073709551616|got 18446744073709551616"
  "levels|generate|--seed|-1|--count|1|--out|unused|--seed: expected a whole number from 0"
  "levels|generate|--seed|100000000000000000000000|--count|1|--out|unused|got 100000000000000000000000"
  "levels|generate|--seed|1|--count|1|--jobs|-2|--out|unused|--jobs"
  "--headless|--seed|many|--seed"
  "--headless|--window|0x0|--window: expected WxH"
  "--headless|--window|00x00|--window: each side must be from 100 to 16384"
  "--headless|--window|99x960|--window: each side must be from 100 to 16384"
  "--headless|--window|540x20000|--window: each side must be from 100 to 16384"
  "--headless|--scenario|/nowhere/at/all.scn|--scenario"
  "--headless|--no-such-option|no-such-option"
  "--headless|--seed|1|--seed|2|--seed was given twice"
  "--headless|--frames|1|--frames|2|--frames|3|--frames was given 3 times"
  "levels|check|--levels|a|--levels|b|--levels was given twice"
)
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(POP_BACK parts wanted)
  execute_process(
    COMMAND ${KNOTTED} --quiet --data-dir ${DATA_DIR} ${parts}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "knotted ${parts}: exited with ${rc}, expected 2\n${out}${err}")
  endif()
  string(FIND "${err}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "knotted ${parts}: the error lacks \"${wanted}\"\n${err}")
  endif()
endforeach()
