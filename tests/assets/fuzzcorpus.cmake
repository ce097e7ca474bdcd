# The scene fuzz target's seeds and every input that once broke it, replayed by the unit tests
# (and so under the sanitizers of build-asan).
target_sources(${folder_tests} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz/sceneload.cpp)
target_compile_definitions(${folder_tests} PRIVATE SCENE_CORPUS_DIR="${CMAKE_SOURCE_DIR}/fuzz/corpus/scene")
