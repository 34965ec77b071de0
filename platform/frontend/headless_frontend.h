// The headless front-end: keys from a key script, the screen as text.
//
// Script items are delivered in order. Keys go into the BIOS buffer while it
// has room; a <Break> or a <dump> waits until every key before it has been
// read (the buffer is empty), then Ctrl-Break goes to DOS or the screen is
// written. When the program waits for a key and the script is used up, the
// operator (if any) is asked once for more; if it gives nothing, the screen
// goes to standard error and the machine halts with status 3, so a scripted
// run or a test never hangs. A <disk> changes the diskette in a drive once
// the keys before it are read.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/config.h"
#include "platform/frontend/frontend.h"
#include "platform/frontend/key_script.h"

namespace vrx::machine {

class HeadlessFrontend final : public Frontend {
public:
    static constexpr int halt_status = 3;
    // A <disk> the machine cannot follow (no such drive or diskette).
    static constexpr int bad_script_status = 2;

    // Screens dumped with <dump> go to screen-001.txt, screen-002.txt ... in
    // dump_dir (overwriting those of an earlier run), or to standard error
    // when dump_dir is empty; as pictures (screen-001.svg ...) in the svg
    // format. The screen when the script runs out is always text.
    explicit HeadlessFrontend(std::string dump_dir = {}, ScreenFormat format = ScreenFormat::text);
    const std::string& dump_dir() const { return dump_dir_; }

    void push(const std::vector<KeyScriptItem>& items);
    // Parses and queues a script; false and the parser's error if it is bad
    // (then nothing is queued).
    bool push_script(std::string_view script, std::string& error);
    size_t pending() const { return items_.size(); }

    // Called when the program waits and the script is used up; it may look
    // at the screen and push more.
    void set_operator(std::function<void(Machine&)> operator_callback) { operator_ = std::move(operator_callback); }

    // Writes the screen now, as <dump> does; gives the file written, or ""
    // for standard error (or a file that could not be written, said there).
    std::string dump_screen(const Machine& machine) { return dump_screen(machine, format_); }

    void poll(Machine& machine) override;
    void wait(Machine& machine) override;

private:
    std::string dump_screen(const Machine& machine, ScreenFormat format);
    // Delivers items until the buffer is full or a Break/dump must wait; a
    // <wait> passes only when the program waits with the buffer empty.
    void deliver(Machine& machine, bool program_waits);
    // <disk A:NAME>: the named diskette into the drive, or a halt.
    void change_diskette(Machine& machine, const KeyScriptItem& item);
    // poll until a key is waiting, a Ctrl-Break has been typed, or the
    // script is used up (false).
    bool deliver_until_key(Machine& machine);

    std::string dump_dir_;
    ScreenFormat format_;
    int dumps_written_ = 0;
    std::deque<KeyScriptItem> items_;
    std::function<void(Machine&)> operator_;
};

}  // namespace vrx::machine
