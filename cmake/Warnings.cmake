# Every target of ours gets the same warning set through this function.
function(knotted_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
  if(EMSCRIPTEN)
    # The browser's libc++ 13 has coroutines only as the TS (engine/core/coroutine_compat.h).
    target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local)
  endif()
endfunction()
