# cmake -P: the cycle finder of cmake/ModuleGraph.cmake over small graphs. Each case names its
# modules, their dependencies ("module:dep,dep") and the cycle it must report ("" for none).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ModuleGraph.cmake)

function(expect_cycle label modules edges expected)
  foreach(module ${modules})
    unset(KNOTTED_EDGES_${module})
  endforeach()
  foreach(edge ${edges})
    string(REPLACE ":" ";" parts "${edge}")
    list(GET parts 0 from)
    list(GET parts 1 to)
    string(REPLACE "," ";" to "${to}")
    set(KNOTTED_EDGES_${from} ${to})
  endforeach()
  knotted_module_cycle(found ${modules})
  if(NOT "${found}" STREQUAL "${expected}")
    message(SEND_ERROR "${label}: found \"${found}\", expected \"${expected}\"")
  endif()
endfunction()

expect_cycle("no modules" "" "" "")
expect_cycle("a layered graph" "app;game;sdk;engine" "app:game,engine;game:sdk,engine;sdk:engine" "")
expect_cycle("outside libraries are not modules" "game;engine"
             "game:engine,SDL2::SDL2;engine:SDL2::SDL2" "")
expect_cycle("two modules naming each other" "snakes;levelplay"
             "snakes:levelplay;levelplay:snakes" "snakes -> levelplay -> snakes")
expect_cycle("a loop of three" "a;b;c" "a:b;b:c;c:a" "a -> b -> c -> a")
expect_cycle("a loop only reached through another module" "top;x;y;bottom"
             "top:x,bottom;x:y;y:x,bottom" "x -> y -> x")
expect_cycle("a diamond is no loop" "top;left;right;bottom"
             "top:left,right;left:bottom;right:bottom" "")
