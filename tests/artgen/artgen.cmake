# The asset generator's tests call into its rooms and run the generator itself.
if(TARGET artgenfamilies)
  target_link_libraries(${folder_tests} PRIVATE artgenfamilies artgencore)
  target_compile_definitions(${folder_tests} PRIVATE ARTGEN_BINARY="$<TARGET_FILE:artgen>")
  add_dependencies(${folder_tests} artgen)
endif()
