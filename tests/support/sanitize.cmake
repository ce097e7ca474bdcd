# Every test process of the sanitizer build, whether ./test or a hand-run ctest starts it, leaves
# out of its leak check what the libraries below the game keep until the process ends.
if(FEIERABEND_SANITIZE)
  set(sanitizer_environment ${CMAKE_CURRENT_BINARY_DIR}/sanitizer_environment.cmake)
  file(WRITE ${sanitizer_environment}
       "set(ENV{LSAN_OPTIONS} \"suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp\")\n"
       "set(ENV{UBSAN_OPTIONS} \"print_stacktrace=1\")\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${sanitizer_environment})
endif()
