# The developer's commands in scripts/ and the tests' own names, checked.
add_test(NAME test_names_readable
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/scripts/check_test_names.sh ${CMAKE_CTEST_COMMAND} ${CMAKE_BINARY_DIR})
add_test(NAME setup_without_root
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/scripts/check_setup.sh ${CMAKE_CURRENT_SOURCE_DIR})
set_tests_properties(setup_without_root PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME test_jobs_from_vrx_jobs
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/scripts/check_test_jobs.sh ${CMAKE_CURRENT_SOURCE_DIR})
