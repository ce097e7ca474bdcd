# Each fuzz target builds with clang and runs about half a minute; any crash or sanitizer
# report fails the test. Without clang++ there is nothing to run.
find_program(FEIERABEND_CLANGXX clang++)
if(FEIERABEND_CLANGXX)
  foreach(target archive highscores replay)
    add_test(NAME fuzz_${target}
             COMMAND ${CMAKE_SOURCE_DIR}/fuzz/run-fuzzers.sh ${target})
    set_tests_properties(fuzz_${target} PROPERTIES
      ENVIRONMENT "FUZZ_BUILD_DIR=${CMAKE_BINARY_DIR}/fuzz;FUZZ_SECONDS=30"
      TIMEOUT 300)
  endforeach()
endif()
