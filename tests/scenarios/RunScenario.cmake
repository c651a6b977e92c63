# Runs one scenario script against the real game, headless, in a fresh data folder.
#   cmake -DGAME=<inkparlour> -DSCRIPT=<file.input> -DDATA=<folder> [-DMUST_FAIL=ON] [-DSIZE=WxH]
#         -P RunScenario.cmake
# SIZE plays it on a screen of that size (the game's --size; its default otherwise).
# RUNNER (a cross build's emulator script) and LOADER (a program that loads the game's shared
# library, GAME, as SDL's Android activity does) go before the game when given; CONTENT names its
# pack (--content), for a game that is not beside it.
# A script must pass (exit 0). With MUST_FAIL, it must exit 3 and the failure must name the line
# of the script marked "# wrong". A line "# ads: WORDS" in the script sets how the simulated ad
# networks behave (the game's --ads option).
#   cmake -DGAME=<inkparlour> -DSEQUENCE=<folder> -DDATA=<folder> -P RunScenario.cmake
# A sequence folder holds scripts played one after the other, in name order, on the same data
# folder: each is the next start of the game, after the previous run ended (the game writes
# nothing at exit, so a run that quits leaves what a killed one would). Every run must pass.
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
set(launch ${RUNNER} ${LOADER} "${GAME}")
if(CONTENT)
  list(APPEND launch --content "${CONTENT}")
endif()
if(SIZE)
  list(APPEND launch --size "${SIZE}")
endif()

# The --ads option a script asks for, if any.
function(ads_of script result)
  set(ads)
  file(STRINGS "${script}" adsLine REGEX "^# ads: ")
  if(adsLine)
    list(GET adsLine 0 adsLine)
    string(REGEX REPLACE "^# ads: +([^ ]+).*$" "\\1" words "${adsLine}")
    set(ads --ads "${words}")
  endif()
  set(${result} "${ads}" PARENT_SCOPE)
endfunction()

if(SEQUENCE)
  file(GLOB runs "${SEQUENCE}/*.input")
  list(SORT runs)
  list(LENGTH runs count)
  if(count LESS 2)
    message(FATAL_ERROR "${SEQUENCE}: a sequence needs at least two runs")
  endif()
  foreach(run ${runs})
    ads_of("${run}" ads)
    execute_process(COMMAND ${launch} --headless --clock 2026-01-01T12:00:00Z --data-dir "${DATA}" ${ads}
                            --input "${run}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    message("${run}:\n${out}${err}")
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${run}: exit status ${status}, expected 0")
    endif()
  endforeach()
  return()
endif()
ads_of("${SCRIPT}" ads)
    execute_process(COMMAND ${launch} --headless --clock 2026-01-01T12:00:00Z --data-dir "${DATA}" ${ads}
                        --input "${SCRIPT}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT MUST_FAIL)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SCRIPT}: exit status ${status}, expected 0")
  endif()
  return()
endif()
if(NOT status EQUAL 3)
  message(FATAL_ERROR "${SCRIPT}: exit status ${status}, expected 3")
endif()
file(STRINGS "${SCRIPT}" lines)
set(number 0)
set(marked 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line MATCHES "# wrong" AND marked EQUAL 0 AND NOT line MATCHES "^#")
    set(marked ${number})
  endif()
endforeach()
if(NOT "${out}${err}" MATCHES ":${marked}:")
  message(FATAL_ERROR "${SCRIPT}: the failure does not name line ${marked}")
endif()
