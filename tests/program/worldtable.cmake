# The desktop game sending its games to a world table, in a real window under Xvfb: to the real
# server (needs the generated archive, which the table re-plays with), with the table down, and
# to a table that takes its time. The sanitizer build, which builds neither the table nor a site,
# leaves it to the normal build.
if(TARGET artgen AND TARGET feierabendjob-table AND NOT FEIERABEND_SANITIZE)
  add_test(NAME worldtable_desktop
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/worldtable-desktop.sh $<TARGET_FILE:feierabendjob>
                   ${CMAKE_BINARY_DIR}/zandor.dat $<TARGET_FILE:feierabendjob-table>
                   ${CMAKE_BINARY_DIR}/worldtable-desktop)
  set_tests_properties(worldtable_desktop PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
endif()
