# The archive tool's test packs, lists and extracts archives made with the generator's writers.
if(TARGET zandorpak AND TARGET artgencore)
  target_link_libraries(${folder_tests} PRIVATE artgencore)
  target_compile_definitions(${folder_tests} PRIVATE ZANDORPAK_BINARY="$<TARGET_FILE:zandorpak>")
  add_dependencies(${folder_tests} zandorpak)
endif()
