# The browser build: Debian's emscripten, with the libraries scripts/web-deps built from
# Debian's sources in build/web-deps/prefix. Used by the `web` preset; scripts/web builds the
# libraries first.
execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE KNOTTED_EMSCRIPTEN_ROOT
  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE found)
if(NOT found EQUAL 0 OR NOT EXISTS "${KNOTTED_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "emscripten is not installed: run scripts/web (or scripts/deps web)")
endif()
include("${KNOTTED_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

get_filename_component(KNOTTED_WEB_DEPS "${CMAKE_CURRENT_LIST_DIR}/../build/web-deps/prefix" ABSOLUTE)
if(NOT EXISTS "${KNOTTED_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "the browser build's libraries are missing: run scripts/web")
endif()
# Ahead of the emscripten sysroot, whose SDL2 files would ask for the SDL port.
list(PREPEND CMAKE_FIND_ROOT_PATH "${KNOTTED_WEB_DEPS}")
# pkg-config sees only the libraries built for the browser, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "${KNOTTED_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# emcc's JavaScript passes at link time need acorn from Debian's node modules.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")

# Exceptions are caught, as on the desktop, but only the sources that catch one are compiled
# for it (knotted_library in cmake/Subdirs.cmake): emscripten's exceptions go through
# JavaScript at every call that might unwind, which made the whole game run at half speed.
# A throw elsewhere still reaches the catching source; frames in between skip their clean-up.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-sDISABLE_EXCEPTION_CATCHING=0")
