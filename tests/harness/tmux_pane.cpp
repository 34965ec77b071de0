// A program in a tmux window of the test's own: starting it, typing keys
// through send-keys, reading the window back with capture-pane.
#include "tests/harness/tmux_pane.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/frontend/cp437.h"
#include "platform/frontend/key_names.h"
#include "platform/frontend/key_script.h"
#include "tests/harness/joined.h"
#include "tests/harness/test_waits.h"
#include "tests/harness/utf8_text.h"

namespace vrx::test {

namespace {

// Runs program (looked up in PATH) with arguments; its standard output when
// it ends with status 0. Standard error stays the test's, so tmux's own
// complaints show beside the failure.
std::optional<std::string> run(const std::vector<std::string>& argv) {
    int out[2];
    // Close-on-exec takes both pipe ends away from the program when it starts. The copy that dup2
    // makes as descriptor 1 does not inherit the flag, so it alone stays open.
    if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        dup2(out[1], 1);
        // The program reads from /dev/null, so it cannot take input meant for the test run.
        const int null = open("/dev/null", O_RDONLY);
        if (null >= 0) dup2(null, 0);
        // A test run from inside a user's tmux talks to its own server all
        // the same.
        unsetenv("TMUX");
        std::vector<char*> args;
        // The pointers lead into argv's own strings, which stay in place until execvp replaces the
        // process.
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // _exit, not exit: the child holds a copy of the test's buffered output and exit handlers,
        // and must neither write the one nor run the other. Status 127 makes the parent return no
        // value.
        _exit(127);
    }
    // While the parent held this end open, read would never report the end of the output.
    close(out[1]);
    std::string text;
    char buffer[8192];
    // The output is read to its end before the wait. A program that writes more than the pipe
    // holds would otherwise block, with the parent waiting for it to end.
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0) text.append(buffer, size_t(n));
        else if (n == 0 || errno != EINTR) break;
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A program ended by a signal or with another status gives no value, even when some output was
    // read.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

// The rendition in force while a capture is read; as built here it is the plain one, to which code
// 0 returns.
struct Style {
    TmuxColour foreground, background;
    bool bold = false, underline = false, blink = false, reverse = false;
};

TmuxColour indexed(int index) { return TmuxColour{TmuxColour::Kind::indexed, index}; }

// A select-graphic-rendition sequence's parameters ("1;38;5;9") applied.
void apply_sgr(std::string_view parameters, Style& style) {
    // Splits at the separators, a missing number counting as 0: "1;38;5;9" gives 1, 38, 5, 9,
    // which sets bold and then foreground index 9. Empty parameters give a single 0, a full reset.
    std::vector<int> p;
    int value = 0;
    for (char c : parameters) {
        if (c == ';' || c == ':') {
            p.push_back(value);
            value = 0;
        } else if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
        }
    }
    p.push_back(value);
    for (size_t i = 0; i < p.size(); ++i) {
        const int code = p[i];
        TmuxColour* colour = code == 38 ? &style.foreground : code == 48 ? &style.background : nullptr;
        if (colour && i + 2 < p.size() && p[i + 1] == 5) {
            *colour = indexed(p[i + 2]);
            // Steps over the colour's own parameters; otherwise the 5 would next be taken for
            // blink and the index for a code.
            i += 2;
        } else if (colour && i + 4 < p.size() && p[i + 1] == 2) {
            *colour = TmuxColour{TmuxColour::Kind::rgb, 0, uint8_t(p[i + 2]), uint8_t(p[i + 3]), uint8_t(p[i + 4])};
            i += 4;
        } else if (code == 0) {
            style = Style{};
        } else if (code == 1) {
            style.bold = true;
        } else if (code == 4) {
            style.underline = true;
        } else if (code == 5) {
            style.blink = true;
        } else if (code == 7) {
            style.reverse = true;
        } else if (code == 22) {
            style.bold = false;
        } else if (code == 24) {
            style.underline = false;
        } else if (code == 25) {
            style.blink = false;
        } else if (code == 27) {
            style.reverse = false;
        } else if (code >= 30 && code <= 37) {
            style.foreground = indexed(code - 30);
        } else if (code == 39) {
            style.foreground = TmuxColour{};
        } else if (code >= 40 && code <= 47) {
            style.background = indexed(code - 40);
        } else if (code == 49) {
            style.background = TmuxColour{};
        } else if (code >= 90 && code <= 97) {
            // The bright colours follow the first eight: code 91 gives index 9, the same as
            // "38;5;9".
            style.foreground = indexed(code - 90 + 8);
        } else if (code >= 100 && code <= 107) {
            style.background = indexed(code - 100 + 8);
        }
    }
}

// tmux's name for a key of a key script ("PgDn" is tmux's "NPage",
// "A-x" its "M-x"); empty for one it has no name for.
std::string tmux_key_name(std::string_view name) {
    // Must come before the loop, which would take the "S-" off and give "S-Tab".
    if (name == "S-Tab") return "BTab";
    std::string prefix;
    // Takes off one modifier at a time, so several may be stacked: "C-PgDn" leaves the prefix "C-"
    // and becomes "C-NPage". The length test keeps at least one character as the key.
    while (name.size() > 2 && name[1] == '-' && (name[0] == 'S' || name[0] == 'C' || name[0] == 'A')) {
        prefix += name[0] == 'A' ? "M-" : name[0] == 'S' ? "S-" : "C-";
        name.remove_prefix(2);
    }
    struct Rename { std::string_view ours, tmux; };
    constexpr Rename renames[] = {{"Esc", "Escape"}, {"Bs", "BSpace"}, {"PgUp", "PPage"},
                                  {"PgDn", "NPage"}, {"Ins", "IC"},    {"Del", "DC"}};
    for (const Rename& r : renames)
        if (name == r.ours) return joined(prefix, r.tmux);
    // A name that is not in the table goes to tmux unchanged, behind its prefix.
    return joined(prefix, name);
}

// Numbers the panes of this process; together with the process id it gives each pane a socket name
// of its own, so panes open at once do not share a server.
std::atomic<int> servers{0};

}  // namespace

std::string TmuxScreen::row_text(int row) const {
    std::string text;
    // Rows and columns count from 0 here, unlike those of TestMachine.
    for (int column = 0; column < columns; ++column) machine::append_utf8(text, at(row, column).glyph);
    return text;
}

std::string TmuxScreen::text() const {
    std::string text;
    for (int row = 0; row < rows; ++row) text += row_text(row) + "\n";
    return text;
}

TmuxScreen parse_tmux_capture(std::string_view text, int rows, int columns) {
    TmuxScreen screen;
    screen.rows = rows;
    screen.columns = columns;
    screen.cells.resize(size_t(rows * columns));
    // The style lives outside the loop and is not reset at a line's end, so a colour set in one
    // row holds in the next until a sequence changes it.
    Style style;
    int row = 0, column = 0;
    for (size_t at = 0; at < text.size() && row < rows;) {
        const char c = text[at];
        if (c == '\n') {
            ++row;
            column = 0;
            ++at;
        } else if (c == '\x1b' && at + 1 < text.size() && text[at + 1] == '[') {
            // Looks for the byte that ends the sequence. Only one ending in "m" changes the style
            // and others are skipped; one cut off by the end of the text puts the position past it
            // and ends the loop.
            size_t end = at + 2;
            while (end < text.size() && !(text[end] >= 0x40 && text[end] <= 0x7E)) ++end;
            if (end < text.size() && text[end] == 'm') apply_sgr(text.substr(at + 2, end - at - 2), style);
            at = end + 1;
        } else if (c == '\x1b') {
            at += at + 1 < text.size() && text[at + 1] == '(' ? 3 : 2;  // a character set chosen
        } else {
            // next_code_point moves the position on past the glyph, so this branch has no step of
            // its own.
            const char32_t glyph = next_code_point(text, at);
            // Glyphs past the last column are dropped, so they cannot spill into the next row's
            // cells. Cells that a short line does not reach stay as resize made them.
            if (column < columns) {
                TmuxCell& cell = screen.cells[size_t(row * columns + column)];
                cell = TmuxCell{glyph, true, style.foreground, style.background, style.bold,
                                style.underline, style.blink, style.reverse};
            }
            ++column;
        }
    }
    return screen;
}

bool TmuxPane::available(std::string* version) {
    const std::optional<std::string> v = run({"tmux", "-V"});
    // The version is written only when tmux ran; its first line is taken, without the newline.
    if (v && version) *version = v->substr(0, v->find('\n'));
    return v.has_value();
}

TmuxPane::TmuxPane(const std::vector<std::string>& command, const std::string& directory, int rows, int columns)
    : socket_(joined("vrx-test-", std::to_string(getpid()), "-", std::to_string(servers++))),
      rows_(rows), columns_(columns) {
    std::vector<std::string> arguments = {"new-session", "-d", "-s", "test", "-x", std::to_string(columns),
                                          "-y", std::to_string(rows), "-c", directory};
    // Each word of the command stays an argument of its own and is not joined into one string.
    arguments.insert(arguments.end(), command.begin(), command.end());
    // Chained, so it is set before the program could have ended.
    for (const char* more : {";", "set-option", "-g", "remain-on-exit", "on"}) arguments.emplace_back(more);
    // The ";" word makes tmux take set-option as a second command of the same run. With
    // remain-on-exit the window stays after its program ends, so the last screen can still be
    // captured.
    started_ = tmux(arguments).has_value();
    // Asked for now because the destructor needs the path when the server can no longer answer.
    // Without an answer it stays empty and nothing is unlinked.
    if (started_) socket_path_ = tmux({"display-message", "-p", "#{socket_path}"}).value_or("");
    if (!socket_path_.empty() && socket_path_.back() == '\n') socket_path_.pop_back();
}

TmuxPane::~TmuxPane() {
    if (!started_) return;
    tmux({"kill-server"});
    // The server leaves its socket behind.
    if (!socket_path_.empty()) unlink(socket_path_.c_str());
}

std::optional<std::string> TmuxPane::tmux(const std::vector<std::string>& arguments) const {
    // A server of its own by -L, and no settings of the user by -f /dev/null, so key bindings and
    // options are tmux's defaults.
    std::vector<std::string> argv = {"tmux", "-L", socket_, "-f", "/dev/null"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return run(argv);
}

// The whole script is translated before anything is sent: false for a bad script or a key without
// a name means that no key was typed.
bool TmuxPane::send_keys(std::string_view key_script) {
    const machine::KeyScript script = machine::parse_key_script(key_script);
    if (!script.ok()) return false;
    std::vector<std::string> arguments;
    auto send = [&](std::initializer_list<std::string> words) {
        // Joins the keys into one tmux run, which keeps their order: "a<Enter>" becomes send-keys
        // -t test -l a ; send-keys -t test Enter.
        if (!arguments.empty()) arguments.emplace_back(";");
        for (const std::string& w : {std::string("send-keys"), std::string("-t"), std::string("test")})
            arguments.push_back(w);
        arguments.insert(arguments.end(), words);
    };
    for (const machine::KeyScriptItem& item : script.items) {
        if (item.kind != machine::KeyScriptItem::Kind::key) return false;
        const uint8_t character = uint8_t(item.bios_word & 0xFF);
        // A printable character goes as literal text only if typing it gives this very BIOS word.
        // A key with the same character but another scan code goes by its name below.
        if (character >= 0x20 && character < 0x7F && machine::bios_word_for_char(character) == item.bios_word) {
            send({"-l", std::string(1, char(character))});
            continue;
        }
        std::string name;
        for (const machine::KeyName& k : machine::key_names())
            if (k.bios_word == item.bios_word) {
                name = tmux_key_name(k.name);
                break;
            }
        if (name.empty()) return false;
        send({name});
    }
    // An empty script succeeds without a run of tmux, which with no command would try to open a
    // new session.
    return arguments.empty() || tmux(arguments).has_value();
}

std::optional<TmuxScreen> TmuxPane::capture() const {
    const std::optional<std::string> text = tmux({"capture-pane", "-p", "-e", "-t", "test"});
    // The captured text does not tell where the cursor is, so a second command asks for it.
    const std::optional<std::string> cursor =
        tmux({"display-message", "-p", "-t", "test", "#{cursor_x} #{cursor_y} #{cursor_flag}"});
    if (!text || !cursor) return std::nullopt;
    TmuxScreen screen = parse_tmux_capture(*text, rows_, columns_);
    int x = 0, y = 0, visible = 1;
    // All three numbers are needed; an incomplete answer counts as no capture, not as a cursor at
    // 0, 0.
    if (std::sscanf(cursor->c_str(), "%d %d %d", &x, &y, &visible) != 3) return std::nullopt;
    screen.cursor_column = x;
    screen.cursor_row = y;
    screen.cursor_visible = visible != 0;
    return screen;
}

bool TmuxPane::wait_until(const std::function<bool(const TmuxScreen&)>& condition,
                          std::chrono::milliseconds limit) const {
    // A failed capture counts as "not yet" and is tried again until the limit. The condition is
    // asked before the clock, so even a limit of 0 makes one capture.
    return eventually(
        [&] {
            const std::optional<TmuxScreen> screen = capture();
            return screen && condition(*screen);
        },
        int(limit.count()));
}

}  // namespace vrx::test
