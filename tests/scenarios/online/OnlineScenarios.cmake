# Scenario scripts that talk to the game server: each script in scenarios/online/ plays the real
# game headless in a fresh data folder with every web address on the loopback. A script with a
# NAME.replies.json beside it gets a game server that answers with those replies (and checks what
# the game posts); one without finds the network unreachable. A NAME.expect file names, one per
# line, the commands the game must have sent.
add_executable(scenario_server ${CMAKE_CURRENT_LIST_DIR}/ScenarioServer.cpp)
target_link_libraries(scenario_server PRIVATE PkgConfig::HTTPLIB PkgConfig::STB nlohmann_json::nlohmann_json)
target_include_directories(scenario_server PRIVATE /usr/include/stb ${CMAKE_SOURCE_DIR})

file(GLOB online_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.input)
foreach(script ${online_scripts})
  get_filename_component(name ${script} NAME_WE)
  set(server_options)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${name}.replies.json)
    list(APPEND server_options --replies ${CMAKE_CURRENT_LIST_DIR}/${name}.replies.json)
  endif()
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${name}.expect)
    file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/${name}.expect commands)
    foreach(command ${commands})
      list(APPEND server_options --expect ${command})
    endforeach()
  endif()
  set(data ${CMAKE_CURRENT_BINARY_DIR}/scenario-data/online-${name})
  add_test(NAME scenario.online.${name}
           COMMAND scenario_server ${server_options} --fresh ${data} --
                   $<TARGET_FILE:inkparlour> --headless --clock 2026-01-01T12:00:00Z --data-dir ${data}
                   --web-base @WEB@ --input ${script})
  set_tests_properties(scenario.online.${name} PROPERTIES TIMEOUT 120 ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endforeach()
