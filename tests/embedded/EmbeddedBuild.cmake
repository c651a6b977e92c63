# Configures tests/embedded (the game added beside its libraries) and compiles a unit of the engine
# that includes SDL and one of the game: every library must come from the project's targets.
#   cmake -DSOURCE=<repository> -DWORK=<scratch folder> -DCXX=<compiler> -DC=<compiler> -P EmbeddedBuild.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE}/tests/embedded" -B "${WORK}" -G Ninja
                        -DINK_SOURCE=${SOURCE} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_C_COMPILER=${C}
                        -DCMAKE_BUILD_TYPE=Release
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the embedding project does not configure (${status})")
endif()
foreach(library SDL2 SDL2_ttf SDL2_mixer SDL2_test SQLite3 CURL nlohmann_json xxHash tweeny)
  if(NOT out MATCHES "-- ${library}: targets [^\n]* of this project")
    message(FATAL_ERROR "${library} was not taken from the embedding project's targets")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK}" --target
                        inkparlour/engine/CMakeFiles/inkengine.dir/platform/Platform.cpp.o
                        inkparlour/game/CMakeFiles/inkgame.dir/Scripts/ColorForms.cpp.o
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the engine or the game does not compile inside the embedding project (${status})")
endif()
file(REMOVE_RECURSE "${WORK}")
