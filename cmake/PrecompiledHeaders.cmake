# Headers compiled once for a group of targets: the group's first target
# builds them and the others reuse its header, so a group shares one file on
# disk. Their flags must agree; GCC refuses a header built with other flags
# (CMake adds -Winvalid-pch, an error with the others).
function(skyquill_shared_precompiled_headers group target)
  # The browser build is built whole by CI once; its headers are not worth
  # the disk. The fuzzers' libraries take a coverage flag the shared header
  # was not built with.
  if(EMSCRIPTEN OR SKYQUILL_FUZZ)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY SKYQUILL_PCH_OWNER_${group})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY SKYQUILL_PCH_OWNER_${group} ${target})
  endif()
endfunction()

# The standard headers nearly every unit of ours parses through the engine's
# headers (a quarter of a component's compile).
set(SKYQUILL_STD_HEADERS <algorithm> <array> <cmath> <coroutine> <cstdint> <filesystem> <functional> <map> <memory>
    <optional> <random> <string> <string_view> <typeindex> <unordered_map> <vector>)

# The engine's, the game's and the runner's libraries: the standard headers
# only, so that no unit of theirs parses the JSON library unasked.
function(skyquill_library_precompiled_headers target)
  skyquill_shared_precompiled_headers(library ${target} ${SKYQUILL_STD_HEADERS})
endfunction()
