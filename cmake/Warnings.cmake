# The warnings every target of ours is built with; SKYQUILL_WERROR (on in the
# debug and asan presets) turns them into errors.
option(SKYQUILL_WERROR "Treat warnings as errors" OFF)

function(skyquill_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion)
  # GCC 12's optimiser reports a false -Wrestrict inside std::string
  # concatenation (fixed in GCC 13).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(SKYQUILL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
