# The warnings every target of ours is built with; SKYQUILL_WERROR (the ci
# preset) turns them into errors.
option(SKYQUILL_WERROR "Treat warnings as errors" OFF)

function(skyquill_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion)
  if(SKYQUILL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
