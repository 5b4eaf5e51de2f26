# The browser build's own pieces, for the `web` preset (after `make
# deps-web`): nlohmann_json's headers in build/web-deps, under the name the
# desktop's package gives them (Box2D's sources beside them: Box2D.cmake).
set(SKYQUILL_WEB_DEPS ${PROJECT_SOURCE_DIR}/build/web-deps CACHE PATH "The folder `make deps-web` fills")
if(NOT EXISTS ${SKYQUILL_WEB_DEPS}/include/nlohmann)
  message(FATAL_ERROR "${SKYQUILL_WEB_DEPS} lacks nlohmann_json's headers: run `make deps-web`")
endif()

# Without exception handling on both steps, a caught throw aborts the module
# (the loaders report bad data files by throwing).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# This emscripten's C++ library keeps coroutines in std::experimental;
# web-compat/ names them as C++20 does, and clang warns on that use.
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web-compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# A copy of the header tree: the host's include folder would shadow the sysroot's.
add_library(web_json INTERFACE)
target_include_directories(web_json SYSTEM INTERFACE ${SKYQUILL_WEB_DEPS}/include)
add_library(nlohmann_json::nlohmann_json ALIAS web_json)
