# Installs the game, moves the install tree to another folder and plays a scenario from there.
#   cmake -DBUILD=<build folder> -DWORK=<scratch folder> -DSCRIPT=<file.input> [-DRUNNER=<emulator>]
#         -P InstallTree.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${WORK}/installed" --component game
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed (${status}):\n${out}${err}")
endif()
# Copied elsewhere, the way a player's install is: nothing may point back to where it was built.
file(RENAME "${WORK}/installed" "${WORK}/moved")
file(GLOB installed RELATIVE "${WORK}/moved" "${WORK}/moved/bin/*")
message("the install tree holds: ${installed}")
if(NOT EXISTS "${WORK}/moved/bin/inkparlour" OR NOT EXISTS "${WORK}/moved/bin/content.pack")
  message(FATAL_ERROR "the install tree lacks the game or its content pack: ${installed}")
endif()
file(MAKE_DIRECTORY "${WORK}/data")
execute_process(COMMAND ${RUNNER} "${WORK}/moved/bin/inkparlour" --headless --clock 2026-01-01T12:00:00Z
                        --data-dir "${WORK}/data" --ads interstitial:nofill --input "${SCRIPT}"
                WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed game: exit status ${status}, expected 0")
endif()
file(REMOVE_RECURSE "${WORK}")
