# Adds every immediate subfolder that has a CMakeLists.txt, so a new module only needs its own
# folder. A module names only modules below it: the configure step refuses a cycle
# (cmake/ModuleGraph.cmake).
function(knotted_add_subdirs)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT entries)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${entry} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${entry}/CMakeLists.txt)
      add_subdirectory(${entry})
    endif()
  endforeach()
endfunction()

# knotted_library(NAME SOURCES... DEPS ...): a static library of ours, rooted at the repository
# so includes read "engine/core/engine.h".
# In the browser build only the sources that catch exceptions are compiled to (see
# cmake/web.toolchain.cmake); this finds them by their `try {`.
function(knotted_web_exceptions)
  foreach(source ${ARGN})
    file(READ ${source} text)
    if(text MATCHES "(^|[^A-Za-z0-9_])try[ \t\r\n]*{")
      set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS -fexceptions)
    endif()
  endforeach()
endfunction()

function(knotted_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(EMSCRIPTEN)
    knotted_web_exceptions(${ARG_SOURCES})
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  knotted_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY KNOTTED_MODULES ${name})
endfunction()

# knotted_test(NAME SOURCES... DEPS ...): a GoogleTest program registered with ctest.
function(knotted_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} knotted_test_support GTest::gtest_main GTest::gmock)
  knotted_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "KNOTTED_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
