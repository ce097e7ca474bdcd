# The whole game played once more in a real window, on sdl12-compat (SDL 1.2 on top of SDL 2)
# instead of the classic SDL 1.2; the library is fetched into the build folder the first time.
# The sanitizer build leaves it to the normal build.
if(TARGET artgen AND NOT FEIERABEND_SANITIZE)
  add_test(NAME playthrough_sdl12_compat
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/sdlcompat.sh $<TARGET_FILE:feierabendjob>
                   ${CMAKE_BINARY_DIR}/zandor.dat ${CMAKE_BINARY_DIR}/playthrough-sdl12-compat
                   ${CMAKE_BINARY_DIR}/sdl12-compat)
  set_tests_properties(playthrough_sdl12_compat PROPERTIES TIMEOUT 240 RUN_SERIAL TRUE)
endif()
