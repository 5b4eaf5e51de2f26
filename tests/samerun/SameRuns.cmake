# The same runs, each build's: every harness script, and the built-in player
# on each level with seeds 1 to 3. `skyquill_same_runs(prefix runner...)`
# adds one test per run that plays it with the runner and compares its
# trace's SHA-256 with traces.sha256.
set(SAME_RUN_DIR ${CMAKE_CURRENT_LIST_DIR})
include(${SAME_RUN_DIR}/../harness/ScriptOptions.cmake)

function(skyquill_same_run prefix case arguments exit)
  string(REPLACE ";" "|" arguments "${arguments}")
  add_test(NAME ${prefix}.${case}
           COMMAND ${CMAKE_COMMAND} "-DRUNNER=${SAME_RUN_RUNNER}" -DCASE=${case} "-DARGS=${arguments}"
                   -DEXIT=${exit} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${prefix}/${case}
                   -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DHASHES=${SAME_RUN_DIR}/traces.sha256
                   -P ${SAME_RUN_DIR}/RunTrace.cmake)
endfunction()

function(skyquill_same_runs prefix)
  string(REPLACE ";" "|" SAME_RUN_RUNNER "${ARGN}")
  file(GLOB scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/harness/*.script)
  foreach(script ${scripts})
    get_filename_component(name ${script} NAME_WE)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${script})
    skyquill_script_options(${script} script_arguments exit)
    set(arguments --script ${relative} ${script_arguments})
    skyquill_same_run(${prefix} ${name} "${arguments}" ${exit})
  endforeach()
  foreach(level RANGE 1 3)
    foreach(seed RANGE 1 3)
      skyquill_same_run(${prefix} autoplay_level${level}_seed${seed} "--scene|${level}|--seed|${seed}|--autoplay" 0)
    endforeach()
  endforeach()
endfunction()
