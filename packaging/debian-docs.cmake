# Run by cpack on the staged tree before it packs: Debian wants the manual pages compressed and
# a changelog beside the copyright, both with gzip -9n (no name or time stamp inside, so two
# builds of the package carry the same files).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(usr ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

function(gzip_in_place file)
  execute_process(COMMAND gzip -9nf ${file} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${file}")
  endif()
endfunction()

file(GLOB manual_pages ${usr}/share/man/man*/*)
foreach(page IN LISTS manual_pages)
  gzip_in_place(${page})
endforeach()

execute_process(COMMAND date -R -u -d "${CPACK_FEIERABENDJOB_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE release_time OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(changelog ${usr}/share/doc/${CPACK_PACKAGE_NAME}/changelog)
file(WRITE ${changelog}
  "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n\n"
  "  * First release for installing: launcher, menu entry, icons, AppStream\n"
  "    metadata and manual pages.\n\n"
  " -- ${CPACK_PACKAGE_CONTACT}  ${release_time}\n")
gzip_in_place(${changelog})
