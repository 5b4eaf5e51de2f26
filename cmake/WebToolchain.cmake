# The browser build's toolchain: Debian's emscripten. Its link step runs a
# JavaScript optimizer that needs acorn, which a Node.js other than Debian's
# own finds only when NODE_PATH names Debian's folder of Node modules.
find_program(SKYQUILL_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${SKYQUILL_EM_CONFIG} EMSCRIPTEN_ROOT OUTPUT_VARIABLE SKYQUILL_EMSCRIPTEN_ROOT
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
include(${SKYQUILL_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

set(SKYQUILL_NODE_MODULES /usr/share/nodejs CACHE PATH "Debian's folder of Node modules (node-acorn)")
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=${SKYQUILL_NODE_MODULES})
