# The asset generator's framework is tested inside unit_tests.
if(TARGET artgencore)
  target_link_libraries(unit_tests PRIVATE artgencore)
endif()
