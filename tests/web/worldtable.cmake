# The page served by the world table's server, played in a headless Chromium (after web.cmake,
# whose site and fixture it uses).
if(TARGET artgen AND TARGET feierabendjob-table AND NOT FEIERABEND_SANITIZE)
  add_test(NAME web_worldtable
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/worldtable-browser.sh ${web_build}/site ${CMAKE_BINARY_DIR}
                   $<TARGET_FILE:feierabendjob> $<TARGET_FILE:feierabendjob-table> ${web_out}/worldtable)
  set_tests_properties(web_worldtable PROPERTIES FIXTURES_REQUIRED web_site TIMEOUT 300 RUN_SERIAL TRUE)
endif()
