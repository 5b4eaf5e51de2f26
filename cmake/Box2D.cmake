# Box2D compiled from Debian's source package on every platform (`make deps`
# fetches it into build/deps, `make deps-web` into build/web-deps), with the
# project's floating-point flags and the engine's trigonometry forced into
# each of its sources: one step gives the same bits on the desktop and in the
# browser. The engine's headers never include Box2D's; its physics sources do.
if(EMSCRIPTEN)
  set(SKYQUILL_BOX2D_DEFAULT ${SKYQUILL_WEB_DEPS}/box2d)
  set(SKYQUILL_BOX2D_FETCH "make deps-web")
else()
  set(SKYQUILL_BOX2D_DEFAULT ${PROJECT_SOURCE_DIR}/build/deps/box2d)
  set(SKYQUILL_BOX2D_FETCH "make deps")
endif()
set(SKYQUILL_BOX2D_SOURCE ${SKYQUILL_BOX2D_DEFAULT} CACHE PATH "Box2D's source package, unpacked")
if(NOT EXISTS ${SKYQUILL_BOX2D_SOURCE}/include/box2d/box2d.h)
  message(FATAL_ERROR "${SKYQUILL_BOX2D_SOURCE} lacks Box2D's sources: run `${SKYQUILL_BOX2D_FETCH}`")
endif()

file(GLOB_RECURSE SKYQUILL_BOX2D_SOURCES CONFIGURE_DEPENDS ${SKYQUILL_BOX2D_SOURCE}/src/*.cpp)
add_library(skyquill_box2d STATIC ${SKYQUILL_BOX2D_SOURCES})
target_include_directories(skyquill_box2d SYSTEM PUBLIC ${SKYQUILL_BOX2D_SOURCE}/include)
target_include_directories(skyquill_box2d PRIVATE ${SKYQUILL_BOX2D_SOURCE}/src ${PROJECT_SOURCE_DIR})
target_compile_options(skyquill_box2d PRIVATE -include ${CMAKE_CURRENT_LIST_DIR}/Box2DMaths.h)
# Optimised in every build, as Debian's binary was: the debug suite steps
# many worlds (optimisation never changes a float result under our flags).
target_compile_options(skyquill_box2d PRIVATE $<$<CONFIG:Debug>:-O2>)
add_library(box2d::box2d ALIAS skyquill_box2d)
