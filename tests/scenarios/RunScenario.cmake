# Plays one scenario script with the real binary, headless, from a fresh data folder and a fixed
# clock, so every run starts from the same state and replays exactly; drawn small, since scripts
# check values rather than pixels. A line "# ads: WORDS" in the script sets how the simulated ad
# networks behave (the --ads option).
#   cmake -DBINARY=... -DSCRIPT=... -DDATA=... -P RunScenario.cmake
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
set(ads)
file(STRINGS "${SCRIPT}" adsLine REGEX "^# ads: ")
if(adsLine)
  list(GET adsLine 0 adsLine)
  string(REGEX REPLACE "^# ads: +([^ ]+).*$" "\\1" words "${adsLine}")
  set(ads --ads "${words}")
endif()
execute_process(COMMAND "${BINARY}" --headless --size 270x480 --clock 2026-01-01T12:00:00Z --data-dir "${DATA}" ${ads}
                        --input "${SCRIPT}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} ended with ${rc}")
endif()
