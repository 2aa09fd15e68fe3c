# `knotted levels generate` in one thread and in several writes the same files, byte for byte,
# and a catalogue that keeps what the folder already held in order of the level numbers.
# KNOTTED, WORK_DIR and SAMPLE (a small level file) are given.
function(generate folder jobs)
  execute_process(
    COMMAND ${KNOTTED} --quiet levels generate --seed 77 --first 4 --count 4 --jobs ${jobs}
      --out ${folder}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "--jobs ${jobs} exited with ${rc}\n${out}${err}")
  endif()
  set(err "${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR}/one ${WORK_DIR}/three)
generate(${WORK_DIR}/one 1)
# A normal-only run into an empty folder has no boss level to list, and says so.
string(FIND "${err}" "lists no boss levels yet" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no word of the missing boss levels:\n${err}")
endif()
# Hand-made files already there, numbered past 999 too, and a boss level the run never touches.
file(MAKE_DIRECTORY ${WORK_DIR}/three)
foreach(name level9.json level1000.json level100.json boss01.json)
  configure_file(${SAMPLE} ${WORK_DIR}/three/${name} COPYONLY)
endforeach()
generate(${WORK_DIR}/three 3)
foreach(name level004.json level005.json level006.json level007.json)
  file(READ ${WORK_DIR}/one/${name} a)
  file(READ ${WORK_DIR}/three/${name} b)
  if(a STREQUAL "" OR NOT a STREQUAL b)
    message(FATAL_ERROR "${name} differs between one thread and three")
  endif()
endforeach()
file(READ ${WORK_DIR}/three/catalogue.json catalogue)
string(REGEX REPLACE "[ \n]" "" catalogue "${catalogue}")
set(wanted [=[{"levels":["level004.json","level005.json","level006.json","level007.json","level9.json","level100.json","level1000.json"],"bossLevels":["boss01.json"]}]=])
if(NOT catalogue STREQUAL wanted)
  message(FATAL_ERROR "catalogue.json is\n${catalogue}\nnot\n${wanted}")
endif()
