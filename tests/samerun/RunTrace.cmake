# Plays one of the same runs and checks its trace against the committed hash.
#   -DRUNNER="program[|args]" -DCASE=name -DARGS="flag|flag..." -DEXIT=code -DWORK=dir
#   -DSOURCE_DIR=repo -DHASHES=traces.sha256
# (lists joined by |, since a test's command line would split them at ;)
# The run starts in the repository with relative paths, so a trace that
# names a file names it alike on every machine and build.
string(REPLACE "|" ";" RUNNER "${RUNNER}")
string(REPLACE "|" ";" ARGS "${ARGS}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${RUNNER} --headless ${ARGS} --prefs ${WORK}/prefs.json --trace ${WORK}/trace.jsonl
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL EXIT)
  message(FATAL_ERROR "${CASE} ended with exit code ${result}, expected ${EXIT}; trace in ${WORK}/trace.jsonl")
endif()
file(SHA256 ${WORK}/trace.jsonl played)
file(STRINGS ${HASHES} committed REGEX " ${CASE}$")
string(REGEX REPLACE " .*" "" committed "${committed}")
if(NOT committed STREQUAL played)
  message(FATAL_ERROR "${CASE}: the trace's SHA-256 is ${played}, the committed one '${committed}' "
                      "(${HASHES}); trace in ${WORK}/trace.jsonl; `make same-run` shows where the builds part")
endif()
