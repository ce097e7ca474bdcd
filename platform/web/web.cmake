# The web build's libraries: SDL 2, SDL2_mixer and zlib compiled for WebAssembly by
# scripts/build-web-libs.sh into FEIERABEND_WEB_DEPS, and the door that gives the game SDL 1.2
# on top of SDL 2 (websdl/: our own SDL 1.2 headers and their implementation).
set(FEIERABEND_WEB_DEPS "" CACHE PATH "prefix of the web libraries (scripts/build-web-libs.sh BUILD makes BUILD/web-deps/prefix)")
foreach(library SDL2 SDL2_mixer z)
  if(NOT EXISTS ${FEIERABEND_WEB_DEPS}/lib/lib${library}.a)
    message(FATAL_ERROR "lib${library}.a is not in FEIERABEND_WEB_DEPS (${FEIERABEND_WEB_DEPS}/lib): "
                        "run scripts/build-web-libs.sh BUILD and pass -DFEIERABEND_WEB_DEPS=BUILD/web-deps/prefix")
  endif()
  add_library(web_${library} STATIC IMPORTED)
  set_target_properties(web_${library} PROPERTIES IMPORTED_LOCATION ${FEIERABEND_WEB_DEPS}/lib/lib${library}.a)
endforeach()

add_library(ZLIB::ZLIB INTERFACE IMPORTED)
target_link_libraries(ZLIB::ZLIB INTERFACE web_z)
target_include_directories(ZLIB::ZLIB INTERFACE ${FEIERABEND_WEB_DEPS}/include)

# memcpy, memmove and memset as WebAssembly's bulk memory instructions: without them every copy
# of 512 bytes or more (a row of the picture) is a call out to JavaScript. Every browser that has
# the vectors the door's blits need (websdl.cmake) has these too.
add_compile_options(-mbulk-memory)

include(${CMAKE_SOURCE_DIR}/websdl/websdl.cmake)
