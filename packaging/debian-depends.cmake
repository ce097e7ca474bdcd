# Read by cpack before it packs: the Debian package's Depends, worked out by dpkg-shlibdeps
# from the game and the archive tool as built. SDL 1.2 comes in two implementations: the
# classic libsdl1.2debian and sdl12-compat on top of SDL 2, which takes the classic library's
# place on the system through libsdl1.2-compat-shim (libsdl1.2-compat alone keeps its library
# in a folder of its own, where the game would not find it). Either one will do.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

include(${CPACK_FEIERABENDJOB_BINARIES})
# dpkg-shlibdeps wants to run where a debian/control lies; an empty one is enough.
file(MAKE_DIRECTORY ${CPACK_FEIERABENDJOB_SCRATCH}/debian)
file(WRITE ${CPACK_FEIERABENDJOB_SCRATCH}/debian/control "")
execute_process(COMMAND dpkg-shlibdeps -O ${feierabendjob_binaries}
  WORKING_DIRECTORY ${CPACK_FEIERABENDJOB_SCRATCH}
  OUTPUT_VARIABLE shlibdeps
  ERROR_VARIABLE shlibdeps_error
  RESULT_VARIABLE shlibdeps_result
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT shlibdeps_result EQUAL 0)
  message(FATAL_ERROR "dpkg-shlibdeps failed: ${shlibdeps_error}")
endif()

string(REGEX REPLACE "^shlibs:Depends=" "" depends "${shlibdeps}")
string(REGEX REPLACE "(libsdl1\\.2debian[^,]*)" "\\1 | libsdl1.2-compat-shim" depends "${depends}")
if(NOT depends MATCHES "libsdl1\\.2debian[^,]* \\| libsdl1\\.2-compat-shim")
  message(FATAL_ERROR "dpkg-shlibdeps named no SDL 1.2 package: ${depends}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")
message(STATUS "Depends: ${depends}")
