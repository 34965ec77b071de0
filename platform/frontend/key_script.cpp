// The key script parser: text and <names> into key presses, Ctrl-Breaks
// and screen dumps, with the line and column of the first mistake.
#include "platform/frontend/key_script.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/frontend/cp437.h"
#include "platform/frontend/key_names.h"

namespace vrx::machine {

namespace {

// Turns script text into a list of items in one forward pass. The loop in run takes a code point
// at a time and hands it to typed, or to name when it is '<', and these append to script_.items.
// All methods share the byte position and the line and column, which next_code_point advances
// together. The first mistake fills script_.error, and that ends the loop. load_key_script puts
// file reading in front and the path before the error.
constexpr int max_repeat = 999;

// Good for one run only: the text is viewed, not copied, so it must outlive the parser, and run
// moves the result out.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    // After a mistake the items gathered before it are still in the result, so callers must check
    // ok() before using them.
    KeyScript run() {
        while (pos_ < text_.size() && script_.ok()) {
            // Saved before decoding, which moves the column on, so that errors point at the
            // character itself or at the '<' of a name.
            int line = line_, column = column_;
            char32_t c = next_code_point();
            if (!script_.ok()) break;
            if (c == '\n' || c == '\r') continue;
            if (c == '<')
                name(line, column);
            else
                typed(c, line, column);
        }
        return std::move(script_);
    }

private:
    // Decodes one UTF-8 code point and advances the line and column.
    char32_t next_code_point() {
        uint8_t lead = uint8_t(text_[pos_]);
        // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so "é" (C3 A9) takes two
        // bytes. A continuation byte in lead position gets 0 and is refused.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || pos_ + size_t(length) > text_.size()) return bad_utf8();
        // The shifted mask drops the length bits: for "é" 0xC3 & 0x1F is 3, and 3 << 6 | 0x29
        // gives 0xE9.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            uint8_t b = uint8_t(text_[pos_ + size_t(i)]);
            if ((b & 0xC0) != 0x80) return bad_utf8();
            cp = cp << 6 | (b & 0x3F);
        }
        // Moved only once the whole sequence is decoded, so bad_utf8 still reports the place where
        // it began.
        pos_ += size_t(length);
        if (cp == '\n') {
            ++line_;
            column_ = 1;
        } else {
            // Columns count code points, not bytes: in "é<Foo>" the name is at column 2.
            ++column_;
        }
        return cp;
    }

    char32_t bad_utf8() {
        fail(line_, column_, "the text is not valid UTF-8");
        // Jumping to the end also stops the loop in name that decodes up to the '>'; without it
        // that loop would fail on the same byte forever.
        pos_ = text_.size();
        return 0;
    }

    void fail(int line, int column, const std::string& what) {
        // Only the first mistake is kept, since name may go on to report a second one after bad
        // UTF-8 inside the brackets.
        if (script_.ok())
            script_.error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    }

    void key(uint16_t word, int times = 1) {
        for (int i = 0; i < times; ++i) script_.items.push_back({KeyScriptItem::Kind::key, word});
    }

    void typed(char32_t c, int line, int column) {
        // Tab is the one control character taken from plain text. The others are refused here
        // although bios_word_for_char has words for them, so they must be written as names.
        std::optional<uint8_t> code = c == '\t' ? uint8_t(9) : c < 0x20 ? std::nullopt : unicode_to_cp437(c);
        std::optional<uint16_t> word = code ? bios_word_for_char(*code) : std::nullopt;
        if (!word) {
            // Stays empty for control characters, so that the message shows just their number,
            // such as U+0001.
            std::string glyph;
            if (c >= 0x20) append_utf8(glyph, c);
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", unsigned(c));
            fail(line, column, "no key types " + (glyph.empty() ? std::string(hex) : "\"" + glyph + "\" (" + hex + ")") +
                                   "; write a key name such as <Enter>");
            return;
        }
        key(*word);
    }

    // After '<': up to the matching '>' on the same line.
    void name(int line, int column) {
        // Whichever comes first decides: a line end before the '>' means the name was never
        // closed. Comments follow the same rule and end at their first '>'.
        size_t close = text_.find_first_of(">\n", pos_);
        if (close == std::string_view::npos || text_[close] != '>') {
            fail(line, column, "'<' without a closing '>' on its line (a '<' key is written <lt>)");
            return;
        }
        std::string_view body = text_.substr(pos_, close - pos_);
        while (pos_ <= close) next_code_point();
        if (body.starts_with("#")) return;
        // Tested before the repeat count, so a '*' in a diskette name stays part of it. "<disk >"
        // has nothing after the space and ends up as an unknown key name.
        if (body.size() > 5 && equal_ignoring_case(body.substr(0, 5), "disk ")) {
            diskette(body.substr(5), line, column);
            return;
        }

        int times = 1;
        // A '*' in first place is no count: "<*3>" is looked up whole and reported as unknown.
        if (size_t star = body.find('*'); star != std::string_view::npos && star > 0) {
            std::string_view count = body.substr(star + 1);
            times = 0;
            for (char d : count) {
                // Checking times before each further digit keeps it at 9999 or less, so a long row
                // of digits cannot overflow. An empty count leaves 0 and is refused below.
                if (d < '0' || d > '9' || times > max_repeat) {
                    times = -1;
                    break;
                }
                times = times * 10 + (d - '0');
            }
            if (times < 1 || times > max_repeat) {
                fail(line, column, "bad repeat count in <" + std::string(body) + "> (1 to 999)");
                return;
            }
            body = body.substr(0, star);
        }
        if (equal_ignoring_case(body, "lt")) {
            key(*bios_word_for_char('<'), times);
        } else if (equal_ignoring_case(body, "Break")) {
            for (int i = 0; i < times; ++i) script_.items.push_back({KeyScriptItem::Kind::ctrl_break, 0});
        } else if (equal_ignoring_case(body, "dump")) {
            for (int i = 0; i < times; ++i) script_.items.push_back({KeyScriptItem::Kind::dump, 0});
        } else if (equal_ignoring_case(body, "wait")) {
            for (int i = 0; i < times; ++i) script_.items.push_back({KeyScriptItem::Kind::wait, 0});
        } else if (std::optional<uint16_t> word = bios_word_for_name(body)) {
            key(*word, times);
        } else {
            fail(line, column, "unknown key name <" + std::string(body) + ">");
        }
    }

    // "A:drivers1" after "<disk ".
    void diskette(std::string_view which, int line, int column) {
        // The length test comes first because it guards both indexes; three characters are the
        // least that hold a letter, a colon and a name.
        if (which.size() < 3 || which[1] != ':' || !std::isalpha(uint8_t(which[0]))) {
            fail(line, column, "<disk " + std::string(which) + "> is not <disk LETTER:DISKETTE>");
            return;
        }
        KeyScriptItem item{KeyScriptItem::Kind::diskette, 0};
        item.drive = char(std::toupper(uint8_t(which[0])));
        // Copied into a string, with its case kept, because the item outlives the script text.
        item.diskette = std::string(which.substr(2));
        script_.items.push_back(std::move(item));
    }

    static bool equal_ignoring_case(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
        return true;
    }

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1, column_ = 1;
    KeyScript script_;
};

}  // namespace

KeyScript parse_key_script(std::string_view text) { return Parser(text).run(); }

KeyScript load_key_script(const std::string& path) {
    // Binary mode hands the parser the file's bytes unchanged, line ends included.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        KeyScript failed;
        failed.error = "cannot read key script " + path + ": " + std::strerror(errno);
        return failed;
    }
    std::ostringstream text;
    // An empty file inserts nothing and leaves the string empty, which parses as a script without
    // items.
    text << in.rdbuf();
    KeyScript script = parse_key_script(text.str());
    // Prefixed only on failure, since any text in error makes ok() false.
    if (!script.ok()) script.error = path + ": " + script.error;
    return script;
}

}  // namespace vrx::machine
