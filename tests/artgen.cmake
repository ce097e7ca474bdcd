# The asset generator and the archive tool are tested inside unit_tests.
if(TARGET artgenfamilies)
  target_link_libraries(unit_tests PRIVATE artgenfamilies artgencore)
  target_compile_definitions(unit_tests PRIVATE ARTGEN_BINARY="$<TARGET_FILE:artgen>")
  add_dependencies(unit_tests artgen)
  # While some art families are still stand-ins, tests of the whole archive skip.
  if(EXISTS ${CMAKE_SOURCE_DIR}/artgen/families_pending.cpp)
    target_compile_definitions(unit_tests PRIVATE ARTGEN_FAMILIES_PENDING=1)
  endif()
endif()
if(TARGET zandorpak)
  target_compile_definitions(unit_tests PRIVATE ZANDORPAK_BINARY="$<TARGET_FILE:zandorpak>")
  add_dependencies(unit_tests zandorpak)
endif()
