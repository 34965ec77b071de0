# The README's pictures (docs/*.svg) are drawn from the programs by
# scripts/make_pictures.sh; this test draws them again from this build and
# fails when a committed one is no longer what the program shows.
add_test(NAME readme_pictures_current
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/make_pictures.sh --check ${CMAKE_BINARY_DIR})
set_tests_properties(readme_pictures_current PROPERTIES TIMEOUT 300)
