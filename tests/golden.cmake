# Golden replays: recorded games under tests/golden that unit_tests plays again, and the
# recorder that makes them: cmake --build build --target rerecord-golden records them anew.
target_compile_definitions(unit_tests PRIVATE GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/golden")

# The recorder plays the golden games with the scripted player of the test support. It is built
# with everything else, so that it never falls behind the game, but runs only by the target.
file(GLOB golden_support_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
add_executable(golden_recorder ${CMAKE_CURRENT_SOURCE_DIR}/golden/record.cpp ${golden_support_sources})
target_include_directories(golden_recorder PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(golden_recorder PRIVATE shell GTest::gtest GTest::gtest_main m)
target_compile_definitions(golden_recorder PRIVATE FEIERABENDJOB_BUILD_DIR="${CMAKE_BINARY_DIR}")
add_custom_target(rerecord-golden
  COMMAND ${CMAKE_COMMAND} -E env GOLDEN_OUT=${CMAKE_CURRENT_SOURCE_DIR}/golden SDL_VIDEODRIVER=dummy
          SDL_AUDIODRIVER=dummy $<TARGET_FILE:golden_recorder>
  DEPENDS golden_recorder
  COMMENT "Recording the golden games into tests/golden"
  VERBATIM)
if(TARGET archive)
  add_dependencies(rerecord-golden archive)
endif()
