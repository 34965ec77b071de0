# The tests' own names, checked.
add_test(NAME test_names_readable
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/scripts/check_test_names.sh ${CMAKE_CTEST_COMMAND} ${CMAKE_BINARY_DIR})
