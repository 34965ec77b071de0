// What shows the machine to a person (or a test): the front-end interface.
//
// A front-end renders video memory and the cursor, and turns its input into
// BIOS key codes in the key buffer. make_frontend
// (platform/terminal/run_on_machine.h) is the one place that chooses
// between the terminal and the headless one.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/config.h"
#include "platform/frontend/graphics_image.h"

namespace vrx::machine {

class Machine;
struct ToneEvent;

class Frontend {
public:
    virtual ~Frontend() = default;

    // Called once the machine is built, before the program runs.
    virtual void start(Machine& machine) { (void)machine; }
    // Moves input that has already arrived into the BIOS key buffer (and a
    // Ctrl-Break to DOS); never blocks.
    virtual void poll(Machine& machine) = 0;
    // The program waits for a key and the buffer is empty: show the screen
    // as it is and block until input arrives: a key, or a Ctrl-Break typed
    // during the wait. Throws MachineHalt when no input can ever come (a
    // headless key script that is used up).
    virtual void wait(Machine& machine) = 0;
    // Long work in progress: show the screen if a refresh is due.
    virtual void refresh(Machine& machine) { (void)machine; }
    // The program waits for time to pass (it polls a clock that has not
    // moved): block for at most `for_at_most`, so that the machine sleeps
    // instead of spinning. The terminal wakes early for input and delivers
    // it as poll does; the default just sleeps.
    virtual void idle(Machine& machine, std::chrono::nanoseconds for_at_most);
    virtual void tone(Machine& machine, const ToneEvent& tone) { (void)machine; (void)tone; }
    // The console device's bytes on their way to the host's standard output
    // (fd 1) or error (fd 2), which the front-end may rewrite in place; the
    // console front-end gives a Linux console its LF line ends.
    virtual void console_output(int fd, std::string& bytes) { (void)fd; (void)bytes; }
    // Shows a picture in the display's own graphics over the text screen,
    // which stays as it is underneath, until end_graphics; the painter is
    // asked for it at the size there is room for. False when the display
    // has no graphics: the program draws the picture in the cells instead.
    virtual bool show_graphics(Machine& machine, const GraphicsPainter& painter) {
        (void)machine; (void)painter;
        return false;
    }
    // The text screen again.
    virtual void end_graphics(Machine& machine) { (void)machine; }
    // Leaves the display as it was before start (the terminal restored).
    virtual void stop(Machine& machine) { (void)machine; }
};

}  // namespace vrx::machine
