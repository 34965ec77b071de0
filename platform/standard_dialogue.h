// The question dialogue of the import utilities over the DOS standard
// handles: each question on standard output, its answer a line of standard
// input, and every fault told on standard error after the program's name,
// with exit status 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vrx::machine {

class Machine;

// The DOS handles of a dialogue; the programs use the standard devices,
// tests may pass handles of files.
struct StandardHandles {
    uint16_t input = 0, output = 1, error = 2;
};

// Writes the text with every "\n" as CR LF; false unless every byte was
// written (a full disk writes short without an error code).
bool write_text(Machine& machine, uint16_t handle, std::string_view text);

// "WHAT longer than LIMIT characters", the words of every answer refused
// for its length.
std::string too_long(std::string_view what, size_t limit);

// Reader is the program's own reader of its answers, made on the input
// handle: read_line() gives the next line without its line end, nothing at
// the end of input; line_left_open() tells that the end of input, not a
// line end, ended the last one.
template <class Reader>
class StandardDialogue {
public:
    StandardDialogue(Machine& machine, StandardHandles handles, std::string_view name)
        : machine_(machine), handles_(handles), name_(name), answers_(machine, handles.input) {}

    void say(std::string_view text) { write_text(machine_, handles_.output, text); }

    // "NAME: TEXT" and a line end on standard error, in one write; 1, the
    // run's exit status.
    int fail(std::string_view text) {
        std::string line = name_;
        line += ": ";
        line += text;
        line += '\n';
        write_text(machine_, handles_.error, line);
        return 1;
    }

    // The answer; nothing at the end of input (Ctrl-D at a terminal). An
    // answer that the end of input ended still counts, and its line is
    // closed, so what follows starts on a line of its own.
    std::optional<std::string> ask(std::string_view prompt) {
        say(prompt);
        std::optional<std::string> answer = answers_.read_line();
        if (answer && answers_.line_left_open()) say("\n");
        return answer;
    }

    // The end of input at a question ends the run before anything is
    // written, and says so: a run from a script that ran short must not end
    // without a word. The line end leaves the question's line closed.
    int end_of_input() {
        say("\n");
        return fail("input ended before all questions were answered");
    }

private:
    Machine& machine_;
    StandardHandles handles_;
    std::string name_;  // the program's name, which begins every message
    Reader answers_;
};

}  // namespace vrx::machine
