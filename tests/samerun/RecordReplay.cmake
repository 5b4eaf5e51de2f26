# Records the built-in player's run on a level with one runner and replays it
# with another (the desktop's or the browser build's): the replay must end as
# the recording did and write the same trace.
#   -DRECORDER="program[|args]" -DPLAYER="program[|args]" -DLEVEL=n -DSEED=n -DWORK=dir
string(REPLACE "|" ";" RECORDER "${RECORDER}")
string(REPLACE "|" ";" PLAYER "${PLAYER}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${RECORDER} --headless --scene ${LEVEL} --seed ${SEED} --autoplay --prefs ${WORK}/prefs.json
          --record ${WORK}/run.replay --trace ${WORK}/recorded.jsonl
  RESULT_VARIABLE recorded_exit OUTPUT_VARIABLE recorded ERROR_VARIABLE recorded_err)
if(NOT recorded_exit EQUAL 0)
  message(FATAL_ERROR "the recording ended with exit code ${recorded_exit}: ${recorded_err}")
endif()
execute_process(
  COMMAND ${PLAYER} --headless --replay ${WORK}/run.replay --trace ${WORK}/replayed.jsonl
  RESULT_VARIABLE replayed_exit OUTPUT_VARIABLE replayed ERROR_VARIABLE replayed_err)
if(NOT replayed_exit EQUAL 0)
  message(FATAL_ERROR "the replay ended with exit code ${replayed_exit}: ${replayed_err}")
endif()
string(REGEX MATCH "recorded: [^\n]*" recorded_outcome "${recorded}")
string(REGEX MATCH "replay: [^\n]*" replayed_outcome "${replayed}")
string(REPLACE "recorded: " "" recorded_outcome "${recorded_outcome}")
string(REPLACE "replay: " "" replayed_outcome "${replayed_outcome}")
if(recorded_outcome STREQUAL "" OR NOT recorded_outcome STREQUAL replayed_outcome)
  message(FATAL_ERROR "recorded '${recorded_outcome}', replayed '${replayed_outcome}'")
endif()
file(SHA256 ${WORK}/recorded.jsonl recorded_hash)
file(SHA256 ${WORK}/replayed.jsonl replayed_hash)
if(NOT recorded_hash STREQUAL replayed_hash)
  message(FATAL_ERROR "the replay's trace differs from the recording's: ${WORK}")
endif()
message(STATUS "${recorded_outcome}")
