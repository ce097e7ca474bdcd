# What the web build makes: the game as feierabendjob.js + .wasm, and the folder of static files a
# web server hosts (site/: our page, the module, the archive); scenesnap and the frame timer for
# node. Every program runs both in the page and under node, where its files are the host's.
set(web_folder ${CMAKE_SOURCE_DIR}/platform/web)
set(FEIERABEND_ARCHIVE "" CACHE FILEPATH "zandor.dat of the desktop build, which draws it")

# ASYNCIFY lets the game's blocking loop run as written: it yields to the browser at every
# present and delay. The door opens SDL 2's audio through emscripten's audio-context helpers
# (library-functions.txt, a file because their names begin with a dollar sign).
set(web_link_options
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -lnodefs.js
  -sENVIRONMENT=web,node
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_folder}/library-functions.txt
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  --pre-js ${web_folder}/page/files-pre.js)

function(web_program target)
  target_link_options(${target} PRIVATE ${web_link_options})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web_folder}/page/files-pre.js)
  set_target_properties(${target} PROPERTIES SUFFIX .js)
endfunction()

web_program(feierabendjob)

add_library(busyscene STATIC ${CMAKE_SOURCE_DIR}/tools/scenesnap/busyscene.cpp)
target_include_directories(busyscene PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(busyscene PUBLIC shell)

# scenesnap writes BMP here (cairo, its PNG writer, is a desktop library).
add_executable(scenesnap ${CMAKE_SOURCE_DIR}/tools/scenesnap/scenesnap.cpp
                         ${CMAKE_SOURCE_DIR}/tools/scenesnap/pngwriter_none.cpp)
target_link_libraries(scenesnap PRIVATE busyscene m)
web_program(scenesnap)

add_executable(frame_timer ${CMAKE_SOURCE_DIR}/bench/frame_timer.cpp)
target_link_libraries(frame_timer PRIVATE busyscene m)
web_program(frame_timer)

# The site: every file a browser loads, in one folder. The page's icons are drawn by the desktop
# build's asset generator (artgen --web-icons), as the archive is.
set(FEIERABEND_WEB_ICONS "" CACHE PATH "the page's icons (web-icons/ of the desktop build)")
set(site ${CMAKE_BINARY_DIR}/site)
set(page_files index.html page.js worldtable.js touch.js touch.css install.js manifest.webmanifest)
list(TRANSFORM page_files PREPEND ${web_folder}/page/ OUTPUT_VARIABLE page_sources)
list(TRANSFORM page_files PREPEND ${site}/ OUTPUT_VARIABLE site_files)
list(APPEND site_files ${site}/feierabendjob.js ${site}/feierabendjob.wasm)
add_custom_command(OUTPUT ${site_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
  COMMAND ${CMAKE_COMMAND} -E copy ${page_sources} ${site}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:feierabendjob>
          $<TARGET_FILE_DIR:feierabendjob>/feierabendjob.wasm ${site}
  DEPENDS feierabendjob ${page_sources}
  COMMENT "The site: page, module and script"
  VERBATIM)
set(site_archive)
if(FEIERABEND_ARCHIVE)
  set(site_archive ${site}/zandor.dat)
  add_custom_command(OUTPUT ${site_archive}
    COMMAND ${CMAKE_COMMAND} -E copy ${FEIERABEND_ARCHIVE} ${site_archive}
    DEPENDS ${FEIERABEND_ARCHIVE}
    COMMENT "The site: zandor.dat from ${FEIERABEND_ARCHIVE}"
    VERBATIM)
endif()
set(site_icons)
if(FEIERABEND_WEB_ICONS)
  set(icon_names icon-192.png icon-512.png icon-maskable-512.png)
  list(TRANSFORM icon_names PREPEND ${FEIERABEND_WEB_ICONS}/ OUTPUT_VARIABLE icon_sources)
  list(TRANSFORM icon_names PREPEND ${site}/ OUTPUT_VARIABLE site_icons)
  add_custom_command(OUTPUT ${site_icons}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    COMMAND ${CMAKE_COMMAND} -E copy ${icon_sources} ${site}
    DEPENDS ${icon_sources}
    COMMENT "The site: the icons from ${FEIERABEND_WEB_ICONS}"
    VERBATIM)
endif()
add_custom_target(site ALL DEPENDS ${site_files} ${site_archive} ${site_icons})

# The service worker's list of the site's files and their version, made from the folder as the
# site left it at every build (a file added to the site is kept offline without naming it here).
add_custom_target(site_offline ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${web_folder}/page/sw.js
          -P ${web_folder}/page/offline-files.cmake
  COMMENT "The site: its service worker"
  VERBATIM)
add_dependencies(site_offline site)

# The door's own test (tests/websdl), whose checks the desktop's SDL 1.2 passes too.
add_executable(door_test ${CMAKE_SOURCE_DIR}/tests/websdl/door/door_test.cpp)
target_compile_definitions(door_test PRIVATE DOOR_WEB)
target_link_libraries(door_test PRIVATE sdl12)
web_program(door_test)
