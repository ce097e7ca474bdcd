# The layers point one way: every include of the game's code against the order in layers.txt,
# and the check itself shown to catch an include that reaches upwards.
add_test(NAME layering COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/check-layers.py ${CMAKE_SOURCE_DIR})
add_test(NAME layering_check_catches_upward_include
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/layering_check_test.sh ${CMAKE_SOURCE_DIR})

# Inside a layer and inside the asset generator, files and the generator's folders call each
# other one way too: read from the object files of this build.
add_test(NAME call_circles COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/check-call-circles.py ${CMAKE_BINARY_DIR})
