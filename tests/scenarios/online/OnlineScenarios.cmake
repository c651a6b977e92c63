# Scenario scripts that talk to the game server: each script in scenarios/online/ plays the real
# game headless in a fresh data folder with every web address on the loopback. A script with a
# NAME.replies.json beside it gets a game server that answers with those replies (and checks what
# the game posts); one without finds the network unreachable. A NAME.expect file names, one per
# line, the commands the game must have sent.
add_executable(scenario_server ${CMAKE_CURRENT_LIST_DIR}/ScenarioServer.cpp)
target_link_libraries(scenario_server PRIVATE ink::httplib ink::stb ink::nlohmann_json)
target_include_directories(scenario_server PRIVATE ${PROJECT_SOURCE_DIR})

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
  set(expects)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${name}.expect)
    foreach(command ${commands})
      list(APPEND expects --expect ${command})
    endforeach()
  endif()
  # The server starts the game itself: behind the runner in a cross build.
  set(game ${INK_TARGET_RUNNER} $<TARGET_FILE:inkparlour> --headless --clock 2026-01-01T12:00:00Z --web-base @WEB@
           --input ${script})
  # A script marked "# server: real" plays only against the real server.
  file(STRINGS ${script} real REGEX "^# server: real")
  if(NOT real)
    set(data ${CMAKE_CURRENT_BINARY_DIR}/scenario-data/online-${name})
    add_test(NAME scenario.online.${name}
             COMMAND scenario_server ${server_options} --fresh ${data} -- ${game} --data-dir ${data})
    set_tests_properties(scenario.online.${name} PROPERTIES TIMEOUT 120 ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  endif()
  # Every script that has a server (recorded replies, or marked) plays against the real one too,
  # on SQLite, seeded from NAME.seed.json when there is one; but for a script marked
  # "# server: recorded", whose replies are ones the real server never gives (a malformed entry,
  # an id that is not one), to see what the game makes of them. No server is built for arm64.
  file(STRINGS ${script} recorded REGEX "^# server: recorded")
  if(TARGET inkparlour-server AND NOT recorded AND (real OR EXISTS ${CMAKE_CURRENT_LIST_DIR}/${name}.replies.json))
    set(seed)
    if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${name}.seed.json)
      set(seed --seed ${CMAKE_CURRENT_LIST_DIR}/${name}.seed.json)
    endif()
    set(data ${CMAKE_CURRENT_BINARY_DIR}/scenario-data/online-server-${name})
    add_test(NAME scenario.online-server.${name}
             COMMAND scenario_server --server $<TARGET_FILE:inkparlour-server> ${seed} ${expects} --fresh ${data} --
                     ${game} --data-dir ${data})
    set_tests_properties(scenario.online-server.${name} PROPERTIES TIMEOUT 120 ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  endif()
endforeach()
