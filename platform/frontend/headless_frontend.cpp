// The headless front-end: script delivery, screen dumps and the halt at the
// end of the script.
#include "platform/frontend/headless_frontend.h"

#include <cstdio>
#include <fstream>

#include "platform/frontend/screen_svg.h"
#include "platform/frontend/screen_text.h"
#include "platform/machine.h"
#include "platform/program_name.h"

namespace vrx::machine {

// Feeds a queue of script items to the machine and writes the screen out on request. Pushed items
// wait in items_ until poll or wait runs deliver, which moves keys into the BIOS buffer and
// carries out the other items once that buffer is empty. Only wait may ask the operator for more
// or halt because the script has ended. The queue's order is the script's order, so an item that
// cannot go yet holds back all those behind it.
HeadlessFrontend::HeadlessFrontend(std::string dump_dir, ScreenFormat format)
    : dump_dir_(std::move(dump_dir)), format_(format) {}

void HeadlessFrontend::push(const std::vector<KeyScriptItem>& items) {
    items_.insert(items_.end(), items.begin(), items.end());
}

// The error is overwritten on success too, with whatever the parser left there.
bool HeadlessFrontend::push_script(std::string_view script, std::string& error) {
    KeyScript parsed = parse_key_script(script);
    error = parsed.error;
    if (!parsed.ok()) return false;
    push(parsed.items);
    return true;
}

std::string HeadlessFrontend::dump_screen(const Machine& machine, ScreenFormat format) {
    const bool svg = format == ScreenFormat::svg;
    std::string text = svg ? screen_dump_svg(machine) : screen_dump_text(machine);
    if (dump_dir_.empty()) {
        std::fputs(text.c_str(), stderr);
        return {};
    }
    char name[32];
    std::snprintf(name, sizeof name, "screen-%03d.%s", ++dumps_written_, svg ? "svg" : "txt");
    std::string path = dump_dir_ + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        tell_error("cannot write the screen dump " + path);
        std::fputs(text.c_str(), stderr);
        return {};
    }
    return path;
}

void HeadlessFrontend::deliver(Machine& machine, bool program_waits) {
    KeyBuffer& keys = machine.bios.key_buffer();
    while (!items_.empty()) {
        // A copy, because the item is still used after pop_front has removed it from the queue.
        const KeyScriptItem item = items_.front();
        if (item.kind == KeyScriptItem::Kind::key) {
            if (!keys.push(item.bios_word)) return;  // full: the rest waits for the program
        } else if (item.kind == KeyScriptItem::Kind::wait) {
            // Passing a wait does not end the loop: the keys behind it are delivered in the same
            // call.
            if (!program_waits || !keys.empty()) return;
        } else {
            if (!keys.empty()) return;  // the keys typed before it come first
            // Taken off before it is carried out, since change_diskette may throw and the item
            // must not run again.
            items_.pop_front();
            if (item.kind == KeyScriptItem::Kind::ctrl_break)
                machine.dos.request_break();
            else if (item.kind == KeyScriptItem::Kind::diskette)
                change_diskette(machine, item);
            else
                dump_screen(machine);
            continue;
        }
        items_.pop_front();
    }
}

// A script that names a diskette the drive does not have cannot go on as
// it was written: the run stops, saying which.
void HeadlessFrontend::change_diskette(Machine& machine, const KeyScriptItem& item) {
    std::string error;
    std::optional<size_t> index = machine.diskettes.find(item.drive, item.diskette);
    if (machine.diskettes.diskettes(item.drive).empty()) error = std::string("drive ") + item.drive + ": takes no diskettes";
    else if (!index) error = std::string("drive ") + item.drive + ": has no diskette \"" + item.diskette + "\"";
    else if (machine.diskettes.insert(item.drive, *index, error)) return;
    throw MachineHalt{"key script <disk " + std::string(1, item.drive) + ":" + item.diskette + ">: " + error,
                      bad_script_status};
}

// The program is not known to be waiting here, so a <wait> item stops the delivery.
void HeadlessFrontend::poll(Machine& machine) { deliver(machine, false); }

bool HeadlessFrontend::deliver_until_key(Machine& machine) {
    // A Ctrl-Break is input too, as in the terminal: one the script types
    // now ends the wait; one pending before does not, or a key read would
    // spin. With the buffer empty every pass takes at least one item, so
    // this ends.
    const bool break_before = machine.dos.break_pending();
    for (;;) {
        deliver(machine, true);
        if (!machine.bios.key_buffer().empty()) return true;
        if (!break_before && machine.dos.break_pending()) return true;
        if (items_.empty()) return false;
    }
}

void HeadlessFrontend::wait(Machine& machine) {
    if (deliver_until_key(machine)) return;
    if (operator_) {
        operator_(machine);
        if (deliver_until_key(machine)) return;
    }
    tell_error("the screen when the key script ran out:");
    std::string saved = dump_dir_;
    dump_dir_.clear();
    dump_screen(machine, ScreenFormat::text);
    dump_dir_ = saved;
    throw MachineHalt{"key script used up while the program waits for a key", halt_status};
}

}  // namespace vrx::machine
