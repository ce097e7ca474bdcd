# Golden replays: recorded games under tests/program/golden that the whole-program tests play
# again, and the recorder that makes them: cmake --build build --target rerecord-golden records
# them anew.
target_compile_definitions(${folder_tests} PRIVATE GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")

# The recorder plays the golden games with the scripted player of the test support. It is built
# with everything else, so that it never falls behind the game, but runs only by the target.
add_executable(golden_recorder ${CMAKE_CURRENT_LIST_DIR}/golden/record.cpp)
target_link_libraries(golden_recorder PRIVATE test_support GTest::gtest_main)
add_custom_target(rerecord-golden
  COMMAND ${CMAKE_COMMAND} -E env GOLDEN_OUT=${CMAKE_CURRENT_LIST_DIR}/golden SDL_VIDEODRIVER=dummy
          SDL_AUDIODRIVER=dummy $<TARGET_FILE:golden_recorder>
  DEPENDS golden_recorder
  COMMENT "Recording the golden games into tests/program/golden"
  VERBATIM)
if(TARGET archive)
  add_dependencies(rerecord-golden archive)
endif()
