# Runs one harness script against a fresh preference file. The script's first
# lines may name the options it needs: "#! --scene 1 --seed 4".
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} option_lines REGEX "^#!")
set(extra_args "")
foreach(line ${option_lines})
  string(REGEX REPLACE "^#![ ]*" "" line "${line}")
  separate_arguments(line_args UNIX_COMMAND "${line}")
  list(APPEND extra_args ${line_args})
endforeach()
execute_process(
  COMMAND ${SKYQUILL} --headless --script ${SCRIPT} --prefs ${WORK}/prefs.json --trace ${WORK}/trace.jsonl ${extra_args}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} ended with exit code ${result}; trace in ${WORK}/trace.jsonl")
endif()
