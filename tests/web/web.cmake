# The game built for the browser (scripts/build-web.sh into build/web, its libraries cached in
# build/web-deps) and proven the same game as the desktop's: the golden games and scenesnap's
# frames under node, and the whole game played in a headless Chromium. The sanitizer build
# leaves them to the normal build; they need the generated archive.
if(TARGET artgen AND NOT FEIERABEND_SANITIZE)
  set(web_build ${CMAKE_BINARY_DIR}/web)
  set(web_out ${CMAKE_BINARY_DIR}/web-tests)
  add_test(NAME web_build COMMAND ${CMAKE_SOURCE_DIR}/scripts/build-web.sh ${CMAKE_BINARY_DIR})
  # The first build compiles SDL 2 with emcc (its configure step alone takes minutes); later
  # ones find the libraries in build/web-deps and rebuild only what changed.
  set_tests_properties(web_build PROPERTIES FIXTURES_SETUP web_site TIMEOUT 2400)

  add_executable(write_test_archive ${CMAKE_CURRENT_LIST_DIR}/support/write_test_archive.cpp)
  target_link_libraries(write_test_archive PRIVATE test_support)

  add_test(NAME web_golden_replays
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/golden-under-node.sh ${web_build}
                   ${CMAKE_CURRENT_LIST_DIR}/../program/golden $<TARGET_FILE:write_test_archive>
                   ${CMAKE_BINARY_DIR}/zandor.dat $<TARGET_FILE:feierabendjob> ${web_out}/golden)
  add_test(NAME web_scenesnap_frames
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/scenesnap-frames.sh $<TARGET_FILE:scenesnap> ${web_build}
                   ${CMAKE_BINARY_DIR}/zandor.dat ${web_out}/scenesnap)
  add_test(NAME web_frame_cost
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/frame-cost.sh $<TARGET_FILE:frame_timer> ${web_build}
                   ${CMAKE_BINARY_DIR}/zandor.dat ${web_out}/frame-cost)
  add_test(NAME web_browser
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/browser-test.sh ${web_build}/site ${CMAKE_BINARY_DIR}
                   $<TARGET_FILE:feierabendjob> ${web_out}/browser)
  add_test(NAME web_touch
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/touch-test.sh ${web_build}/site ${CMAKE_BINARY_DIR}
                   $<TARGET_FILE:feierabendjob> ${web_out}/touch)
  set_tests_properties(web_golden_replays web_scenesnap_frames PROPERTIES FIXTURES_REQUIRED web_site TIMEOUT 600)
  add_test(NAME web_browser_frame_rate
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/browser-frame-rate.sh ${web_build}/site ${CMAKE_BINARY_DIR}
                   ${web_out}/frame-rate)
  set_tests_properties(web_frame_cost web_browser web_touch web_browser_frame_rate PROPERTIES
                       FIXTURES_REQUIRED web_site TIMEOUT 600 RUN_SERIAL TRUE)
endif()
