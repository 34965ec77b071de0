// Which command lines ask a program about itself: only the one word alone,
// so that every other command line reaches the program as it always did.
#include "platform/program_about.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vrx::machine {
namespace {

struct Case {
    std::vector<std::string> words;
    std::string_view help_word;
    AboutRequest expected;
};

TEST(ProgramAbout, OnlyTheWordAloneAsks) {
    const Case cases[] = {
        {{"--help"}, "--help", AboutRequest::help},
        {{"--version"}, "--help", AboutRequest::version},
        {{}, "--help", AboutRequest::none},
        {{"=4096"}, "--help", AboutRequest::none},
        {{"--help", "=4096"}, "--help", AboutRequest::none},
        {{"--HELP"}, "--help", AboutRequest::none},
        {{"-h"}, "--help", AboutRequest::none},
        // A program whose first word is a name asks with "/?" instead.
        {{"/?"}, "/?", AboutRequest::help},
        {{"--help"}, "/?", AboutRequest::none},
        {{"--version"}, "/?", AboutRequest::version},
        {{"PLAN", "/?"}, "/?", AboutRequest::none},
    };
    for (const Case& c : cases) {
        std::vector<std::string> storage{"program"};
        storage.insert(storage.end(), c.words.begin(), c.words.end());
        std::vector<char*> argv;
        for (std::string& w : storage) argv.push_back(w.data());
        ProgramAbout about{"program", "", "", c.help_word};
        std::string shown;
        for (const std::string& w : c.words) shown += w + " ";
        EXPECT_EQ(about_request(int(argv.size()), argv.data(), about), c.expected)
            << "words: " << shown << "help word " << c.help_word;
    }
}

}  // namespace
}  // namespace vrx::machine
