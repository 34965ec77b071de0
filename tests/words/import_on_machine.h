// Test support: wordimp run on a test machine, its answers on standard
// input and its standard output and error in files of drive C. Header only.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/harness/test_machine.h"
#include "wordimp/import.h"

namespace vrx::test {

// Lines as a line file holds them, each ended by CR LF.
inline std::string lines_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The import's exit status.
inline int run_wordimp(TestMachine& tm, const std::string& answers) {
    tm.write_host_file("C", "answers.txt", answers);
    auto in = tm->dos.open("C:\\ANSWERS.TXT", 0);
    auto out = tm->dos.create("C:\\OUT.TXT", 0);
    auto err = tm->dos.create("C:\\ERR.TXT", 0);
    EXPECT_TRUE(in.ok() && out.ok() && err.ok());
    const int status = wordimp::run_import(tm.machine(), wordimp::Variant::plain,
                                           wordimp::StandardHandles{in.value, out.value, err.value});
    for (uint16_t h : {in.value, out.value, err.value}) tm->dos.close(h);
    return status;
}

}  // namespace vrx::test
