// Splitting a table's text into records and fields.
#include "graphimp/table_text.h"

namespace vrx::graphimp {

namespace {

constexpr char ctrl_z = 0x1A;

bool is_line_end(char c) { return c == '\r' || c == '\n'; }
// The cast matters where char is signed: a byte from 0x80 up would be negative there, compare
// below 0x20 and turn into a blank.
bool is_control(char c) { return uint8_t(c) < 0x20 || c == 0x7F; }

// The separator: TAB when the first line has one outside quotes.
char separator_of(std::string_view text) {
    // A doubled quote flips this twice and so changes nothing. A line end inside quotes does not
    // end the first line, so the search goes on past it.
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        else if (!quoted && is_line_end(c)) break;
        else if (!quoted && c == '\t') return '\t';
    }
    return ',';
}

std::string trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(" \t") - first + 1));
}

// Walks the text by at_ and line_, which record() and field() both move forward. field() stops at
// a separator, a line end or the text's end, and record() relies on that to choose its next step.
class Splitter {
public:
    explicit Splitter(std::string_view text) : text_(text), separator_(separator_of(text)) {}

    TableText run() {
        while (at_ < text_.size()) record();
        return std::move(out_);
    }

private:
    // A line end at at_ (CR LF counts as one), stepped over.
    void skip_line_end() {
        if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
        ++at_;
        ++line_;
    }

    void record() {
        TableRecord r;
        // Taken before the fields are read, since a line end inside quotes moves line_ on.
        r.line = line_;
        for (;;) {
            r.fields.push_back(field());
            if (at_ >= text_.size()) break;
            if (text_[at_] == separator_) {
                // Another field follows a separator even at the text's end: "a," gives "a" and an
                // empty field.
                ++at_;
                continue;
            }
            skip_line_end();
            break;
        }
        // A lone empty field is an empty line, unless quotes were written for it. With one field
        // in the record, quoted_ speaks of that field.
        if (r.fields.size() > 1 || !r.fields[0].empty() || quoted_) out_.records.push_back(std::move(r));
    }

    // One field, up to its separator or its line's end.
    std::string field() {
        quoted_ = false;
        std::string raw;
        size_t start = at_;
        while (at_ < text_.size() && (text_[at_] == ' ' || (text_[at_] == '\t' && separator_ != '\t'))) ++at_;
        if (at_ < text_.size() && text_[at_] == '"') {
            quoted_ = true;
            const size_t opened = line_;
            ++at_;
            for (;;) {
                if (at_ >= text_.size()) {
                    if (!out_.open_quote_line) out_.open_quote_line = opened;
                    break;
                }
                const char c = text_[at_];
                if (c == '"') {
                    ++at_;
                    if (at_ < text_.size() && text_[at_] == '"') {
                        raw += '"';
                        ++at_;
                        continue;
                    }
                    break;
                }
                if (is_line_end(c)) {
                    // Stepping over the line end here keeps line_ right for later records, and
                    // makes CR LF one blank, not two.
                    skip_line_end();
                    raw += ' ';
                    continue;
                }
                raw += is_control(c) ? ' ' : c;
                ++at_;
            }
            start = at_;  // what follows the closing quote belongs to the field as it stands
        } else {
            at_ = start;
        }
        while (at_ < text_.size() && text_[at_] != separator_ && !is_line_end(text_[at_])) ++at_;
        // Only the text outside the quotes is trimmed: " b " in quotes keeps its blanks, while "a"
        // followed by a blank and b gives ab.
        std::string rest = trimmed(text_.substr(start, at_ - start));
        for (char& c : rest)
            if (is_control(c)) c = ' ';
        return quoted_ ? raw + rest : rest;
    }

    std::string_view text_;
    char separator_;
    size_t at_ = 0;
    size_t line_ = 1;
    bool quoted_ = false;  // the field just read began with a quote
    TableText out_;
};

}  // namespace

TableText read_table_text(std::string_view text) {
    // Cut before the Splitter is made, so that neither the search for the separator nor an open
    // quote reads past the Ctrl-Z.
    if (const size_t end = text.find(ctrl_z); end != std::string_view::npos) text = text.substr(0, end);
    return Splitter(text).run();
}

}  // namespace vrx::graphimp
