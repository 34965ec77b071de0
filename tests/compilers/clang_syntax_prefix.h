// What the clang check puts before each test it parses: the test
// framework's header, which every test includes, parsed once for each set
// of flags instead of once for every test (tests/compilers/clang_syntax.sh).
#include <gtest/gtest.h>
