# Golden replays: recorded games under tests/golden that unit_tests plays again, and the
# recorder that makes them (cmake --build build --target rerecord-golden).
target_compile_definitions(unit_tests PRIVATE GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/golden")

# The recorder: the scripted player of the test support, run only by the target below.
file(GLOB golden_support_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
add_executable(golden_recorder EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/golden/record.cpp ${golden_support_sources})
target_include_directories(golden_recorder PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(golden_recorder PRIVATE shell GTest::gtest GTest::gtest_main m)
target_compile_definitions(golden_recorder PRIVATE FEIERABENDJOB_BUILD_DIR="${CMAKE_BINARY_DIR}")
add_custom_target(rerecord-golden
  COMMAND ${CMAKE_COMMAND} -E env GOLDEN_OUT=${CMAKE_CURRENT_SOURCE_DIR}/golden SDL_VIDEODRIVER=dummy
          SDL_AUDIODRIVER=dummy $<TARGET_FILE:golden_recorder>
  DEPENDS golden_recorder archive
  COMMENT "Recording the golden games into tests/golden"
  VERBATIM)
