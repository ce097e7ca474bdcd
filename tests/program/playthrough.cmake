# The whole game played in a real window under Xvfb (needs the generated archive).
if(TARGET artgen)
  add_test(NAME playthrough
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/playthrough.sh $<TARGET_FILE:feierabendjob>
                   ${CMAKE_BINARY_DIR}/zandor.dat ${CMAKE_BINARY_DIR}/playthrough)
  set_tests_properties(playthrough PROPERTIES TIMEOUT 180 RUN_SERIAL TRUE)
endif()
