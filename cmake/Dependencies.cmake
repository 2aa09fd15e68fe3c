# All third-party libraries come from Debian packages (scripts/deps); the browser build's come
# from Debian's sources, built by scripts/web-deps.
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
if(EMSCRIPTEN)
  # Debian's header-only libraries, copied beside the browser's libraries so that no other host
  # header comes along (their CMake files would add all of /usr/include). That folder stands
  # where /usr/include stands for the desktop build.
  include_directories(SYSTEM "${KNOTTED_WEB_DEPS}/include")
  foreach(target nlohmann_json::nlohmann_json CLI11::CLI11 glm::glm)
    add_library(${target} INTERFACE IMPORTED)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${KNOTTED_WEB_DEPS}/include")
  endforeach()
  # The page has no threads (see engine/core/background.h).
  add_library(Threads::Threads INTERFACE IMPORTED)
else()
  find_package(nlohmann_json 3 REQUIRED)
  find_package(CLI11 CONFIG REQUIRED)
  find_package(glm CONFIG REQUIRED)
  find_package(Threads REQUIRED)
endif()
if(KNOTTED_TESTS)
  find_package(GTest REQUIRED)
endif()
if(KNOTTED_BENCH)
  find_package(benchmark REQUIRED)
endif()
