# The installed game: installed into a fresh prefix and moved (install.sh), its launcher with a
# stand-in game (launcher.sh), the real game played through the installed launcher, and the
# Debian package (debian-package.sh). Installing and packing both write into the build folder,
# so they never run side by side. The sanitizer build (unit tests and play-through only) leaves
# them to the normal build.
if(TARGET desktop-icons AND NOT FEIERABEND_SANITIZE)
  set(installed ${CMAKE_BINARY_DIR}/install-test)
  set(installed_tree ${installed}/moved)
  set(file_list ${CMAKE_CURRENT_LIST_DIR}/installed-files.list)

  add_test(NAME install
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/install.sh ${CMAKE_BINARY_DIR} ${file_list} ${installed})
  set_tests_properties(install PROPERTIES FIXTURES_SETUP installed_game RESOURCE_LOCK build_install TIMEOUT 120)

  add_test(NAME install_launcher
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/launcher.sh ${installed_tree} ${CMAKE_BINARY_DIR}/launcher-test)
  set_tests_properties(install_launcher PROPERTIES FIXTURES_REQUIRED installed_game TIMEOUT 60)

  add_test(NAME playthrough_installed
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/playthrough.sh
                   ${installed_tree}/lib/games/feierabendjob/feierabendjob
                   ${installed_tree}/share/games/feierabendjob/zandor.dat
                   ${CMAKE_BINARY_DIR}/playthrough-installed)
  set_tests_properties(playthrough_installed PROPERTIES
    ENVIRONMENT "PLAYTHROUGH_LAUNCHER=${installed_tree}/games/feierabendjob"
    FIXTURES_REQUIRED installed_game TIMEOUT 180 RUN_SERIAL TRUE)

  add_test(NAME debian_package
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/debian-package.sh ${CMAKE_BINARY_DIR} ${file_list}
                   ${CMAKE_BINARY_DIR}/package-test)
  set_tests_properties(debian_package PROPERTIES RESOURCE_LOCK build_install TIMEOUT 300)
endif()
