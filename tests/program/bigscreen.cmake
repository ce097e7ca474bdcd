# The game on a 1920x1080 screen, scaled, in full screen and back, with what it keeps of its settings, on
# the classic SDL 1.2 and on sdl12-compat (fetched as for the play-through on it).
if(TARGET artgen AND NOT FEIERABEND_SANITIZE)
  add_test(NAME bigscreen
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/bigscreen.sh $<TARGET_FILE:feierabendjob>
                   ${CMAKE_BINARY_DIR}/zandor.dat ${CMAKE_BINARY_DIR}/bigscreen)
  add_test(NAME bigscreen_sdl12_compat
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/sdlcompat.sh $<TARGET_FILE:feierabendjob>
                   ${CMAKE_BINARY_DIR}/zandor.dat ${CMAKE_BINARY_DIR}/bigscreen-sdl12-compat
                   ${CMAKE_BINARY_DIR}/sdl12-compat bigscreen.sh)
  set_tests_properties(bigscreen bigscreen_sdl12_compat PROPERTIES TIMEOUT 360 RUN_SERIAL TRUE)
endif()
