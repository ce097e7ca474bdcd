# The world table's server (feierabendjob-table): its pieces and its store (the folder's
# GoogleTest program), the API against the real server, the sandbox, front ends and verifiers
# killed while they work on PostgreSQL and on SQLite, and the benchmark. Ports 18100 to 18199.
target_link_libraries(${folder_tests} PRIVATE worldtable)

# Recordings for the tests, played by the scripted player; and a checker that misbehaves.
add_executable(table_recordings ${CMAKE_CURRENT_LIST_DIR}/tools/table_recordings.cpp)
target_link_libraries(table_recordings PRIVATE test_support GTest::gtest_main)
add_executable(standin_checker ${CMAKE_CURRENT_LIST_DIR}/tools/standin_checker.cpp)

# The processes are the normal build's; the sanitizer build runs the GoogleTest program only.
if(NOT FEIERABEND_SANITIZE AND TARGET archive)
  set(table_work ${CMAKE_BINARY_DIR}/worldtable-tests)
  set(table_programs --table $<TARGET_FILE:feierabendjob-table> --game $<TARGET_FILE:feierabendjob>)
  add_test(NAME worldtable_api
           COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/api_test.py ${table_programs}
                   --recorder $<TARGET_FILE:table_recordings> --generated-archive ${CMAKE_BINARY_DIR}/zandor.dat
                   --golden ${CMAKE_CURRENT_LIST_DIR}/../program/golden --work ${table_work}/api --port 18100)
  add_test(NAME worldtable_sandbox
           COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/sandbox_test.py --table $<TARGET_FILE:feierabendjob-table>
                   --standin $<TARGET_FILE:standin_checker> --archive ${CMAKE_BINARY_DIR}/zandor.dat
                   --recording ${CMAKE_CURRENT_LIST_DIR}/../program/golden/gunday.rep --work ${table_work}/sandbox
                   --port 18110)
  add_test(NAME worldtable_sqlite_kills
           COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/cluster_test.py ${table_programs}
                   --recorder $<TARGET_FILE:table_recordings> --db games.sqlite --count 60
                   --work ${table_work}/sqlite --port 18120)
  # A throwaway PostgreSQL cluster under /tmp, dropped at the end: the store's cases, then the
  # front ends and verifiers on it.
  add_test(NAME worldtable_postgres
           COMMAND pg_virtualenv -t -o port=18150 sh -c
                   "WORLDTABLE_POSTGRES=postgresql:// \"$0\" --gtest_filter=Databases/StoreCases.*/1 && python3 \"$@\""
                   $<TARGET_FILE:${folder_tests}> ${CMAKE_CURRENT_LIST_DIR}/cluster_test.py ${table_programs}
                   --recorder $<TARGET_FILE:table_recordings> --db postgresql:// --count 300
                   --work ${table_work}/postgres --port 18130)
  # The benchmark measures: alone, so that other tests do not share its cores.
  add_test(NAME worldtable_bench
           COMMAND python3 ${CMAKE_SOURCE_DIR}/bench/table_bench.py ${table_programs}
                   --recorder $<TARGET_FILE:table_recordings>
                   --recording ${CMAKE_CURRENT_LIST_DIR}/../program/golden/gunday.rep --work ${table_work}/bench
                   --port 18160)
  set_tests_properties(worldtable_bench PROPERTIES RUN_SERIAL TRUE TIMEOUT 600)
  set_tests_properties(worldtable_api worldtable_sandbox worldtable_sqlite_kills worldtable_postgres
                       PROPERTIES TIMEOUT 600)
endif()
