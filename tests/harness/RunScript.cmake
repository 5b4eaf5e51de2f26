# Runs one harness script against a fresh preference file, from the
# repository's root. The script's lines may name the options it needs,
# "#! --scene 1 --seed 4", and the exit code it expects, "#!exit 2" (else 0).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} option_lines REGEX "^#!")
set(extra_args "")
set(expected_exit 0)
foreach(line ${option_lines})
  if(line MATCHES "^#!exit ([0-9]+)")
    set(expected_exit ${CMAKE_MATCH_1})
    continue()
  endif()
  string(REGEX REPLACE "^#![ ]*" "" line "${line}")
  separate_arguments(line_args UNIX_COMMAND "${line}")
  list(APPEND extra_args ${line_args})
endforeach()
execute_process(
  COMMAND ${SKYQUILL} --headless --script ${SCRIPT} --prefs ${WORK}/prefs.json --trace ${WORK}/trace.jsonl ${extra_args}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE result)
if(NOT result EQUAL expected_exit)
  message(FATAL_ERROR "${SCRIPT} ended with exit code ${result}, expected ${expected_exit}; trace in ${WORK}/trace.jsonl")
endif()
