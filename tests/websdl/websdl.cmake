# Our SDL 1.2 for the browser (websdl/) checked against SDL 1.2 itself: the same test, here on the
# desktop's SDL 1.2 under Xvfb with keys typed by xdotool, in the web build (tests/web's web_build
# makes it) on SDL 2 under node. The test is a program of its own, not a GoogleTest one, so it
# lives in door/, out of reach of the folder's GoogleTest programs.
if(TARGET artgen AND NOT FEIERABEND_SANITIZE)
  add_executable(door_test_native ${CMAKE_CURRENT_LIST_DIR}/door/door_test.cpp)
  target_link_libraries(door_test_native PRIVATE sdl12)
  add_test(NAME websdl_door COMMAND ${CMAKE_CURRENT_LIST_DIR}/door/run-door-test.sh ${CMAKE_BINARY_DIR}/web
                                    $<TARGET_FILE:door_test_native> ${CMAKE_BINARY_DIR}/web-tests/door)
  set_tests_properties(websdl_door PROPERTIES FIXTURES_REQUIRED web_site TIMEOUT 300 RUN_SERIAL TRUE)
endif()
