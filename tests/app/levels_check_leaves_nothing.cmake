# `knotted levels check` writes nothing outside its output: after a whole run, and after a run
# killed half way, its temporary folder and data folders are still empty.
set(root ${WORK_DIR}/levels-check-files)
file(REMOVE_RECURSE ${root})
file(MAKE_DIRECTORY ${root}/tmp ${root}/home ${root}/xdg)
set(env ${CMAKE_COMMAND} -E env TMPDIR=${root}/tmp HOME=${root}/home XDG_DATA_HOME=${root}/xdg)

execute_process(COMMAND ${env} ${KNOTTED} --quiet levels check --levels ${LEVELS}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
# The catalogue holds levels made to fail the check: 1 is a finished check, 2 one that could not run.
if(NOT rc EQUAL 0 AND NOT rc EQUAL 1)
  message(FATAL_ERROR "levels check exited with ${rc}\n${out}${err}")
endif()
# The timeout kills the check while it plays.
execute_process(COMMAND ${env} ${KNOTTED} --quiet levels check --levels ${LEVELS}
  TIMEOUT 1 RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)

foreach(dir tmp home xdg)
  file(GLOB_RECURSE left ${root}/${dir}/* LIST_DIRECTORIES true)
  if(left)
    message(FATAL_ERROR "levels check left files behind: ${left}")
  endif()
endforeach()
