# Runs one harness script against a fresh preference file, from the
# repository's root, with the options and exit code its own lines name.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptOptions.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
skyquill_script_options(${SCRIPT} extra_args expected_exit)
execute_process(
  COMMAND ${SKYQUILL} --headless --script ${SCRIPT} --prefs ${WORK}/prefs.json --trace ${WORK}/trace.jsonl ${extra_args}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE result)
if(NOT result EQUAL expected_exit)
  message(FATAL_ERROR "${SCRIPT} ended with exit code ${result}, expected ${expected_exit}; trace in ${WORK}/trace.jsonl")
endif()
