# Runs one scenario script against the real game, headless, in a fresh data folder.
#   cmake -DGAME=<inkparlour> -DSCRIPT=<file.input> -DDATA=<folder> [-DMUST_FAIL=ON] -P RunScenario.cmake
# A script must pass (exit 0). With MUST_FAIL, it must exit 3 and the failure must name the line
# of the script marked "# wrong". A line "# ads: WORDS" in the script sets how the simulated ad
# networks behave (the game's --ads option).
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
set(ads)
file(STRINGS "${SCRIPT}" adsLine REGEX "^# ads: ")
if(adsLine)
  list(GET adsLine 0 adsLine)
  string(REGEX REPLACE "^# ads: +([^ ]+).*$" "\\1" words "${adsLine}")
  set(ads --ads "${words}")
endif()
execute_process(COMMAND "${GAME}" --headless --clock 2026-01-01T12:00:00Z --data-dir "${DATA}" ${ads}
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
