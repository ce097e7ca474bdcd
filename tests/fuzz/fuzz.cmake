# Every fuzz target runs a minute on its corpus; any crash, hang or sanitizer report fails its
# test. The targets are built once, with clang, in a build of their own under fuzz/.
find_program(FEIERABEND_CLANGXX clang++)
if(FEIERABEND_CLANGXX AND NOT FEIERABEND_SANITIZE AND NOT FEIERABEND_FUZZ)
  set(fuzz_targets archive highscores scene replay)
  set(fuzz_environment "FUZZ_BUILD_DIR=${CMAKE_BINARY_DIR}/fuzz")
  add_test(NAME fuzz_build COMMAND ${CMAKE_SOURCE_DIR}/fuzz/run-fuzzers.sh --build-only ${fuzz_targets})
  set_tests_properties(fuzz_build PROPERTIES ENVIRONMENT "${fuzz_environment}" FIXTURES_SETUP fuzzers
                       TIMEOUT 1200)
  foreach(target ${fuzz_targets})
    add_test(NAME fuzz_${target} COMMAND ${CMAKE_SOURCE_DIR}/fuzz/run-fuzzers.sh --run-only ${target})
    set_tests_properties(fuzz_${target} PROPERTIES ENVIRONMENT "${fuzz_environment};FUZZ_SECONDS=60"
                         FIXTURES_REQUIRED fuzzers TIMEOUT 300)
  endforeach()
endif()
