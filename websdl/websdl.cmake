# Our SDL 1.2 for the browser: the SDL 1.2 headers the game compiles against (SDL/) and their
# implementation on SDL 2 and SDL2_mixer, a library beneath the game's layers as the system's SDL
# is on the desktop. Included by the web build (platform/web/web.cmake), which imports SDL 2.
file(GLOB websdl_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(sdl12 STATIC ${websdl_sources})
target_include_directories(sdl12 PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# The colour-keyed blits run eight pixels at a time on WebAssembly's 128-bit vectors (every
# browser of the last years has them, and node does).
target_compile_options(sdl12 PRIVATE -msimd128)
# Only the SDL 2 half of the door sees SDL 2's headers; both halves speak through door_sdl2.h.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/sdl2side.cpp PROPERTIES
                            INCLUDE_DIRECTORIES ${FEIERABEND_WEB_DEPS}/include/SDL2)
target_link_libraries(sdl12 PUBLIC web_SDL2_mixer web_SDL2)
