// The terminal front-end: ties the tty session, the screen writer and the
// key decoder to the machine.
#include "platform/terminal/terminal_frontend.h"

#include <chrono>
#include <cstdlib>
#include <deque>
#include <optional>
#include <poll.h>
#include <sys/ioctl.h>

#include "platform/machine.h"
#include "platform/program_name.h"
#include "platform/terminal/diskette_chooser.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/pc_key_codes.h"
#include "platform/terminal/screen_writer.h"
#include "platform/terminal/sixel.h"
#include "platform/terminal/tty_session.h"

namespace vrx::machine {

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr auto refresh_interval = std::chrono::milliseconds(30);
// Keys typed or pasted ahead of the program beyond the BIOS buffer's 15;
// past this many the error buzz sounds and the key is lost.
constexpr size_t typed_ahead_bound = 4096;
// How long the program waits for a key, nothing typed, before DOS lets its
// directory watches go: longer than between the keys of one burst of
// typing, far shorter than a person takes to read a screen.
constexpr int listings_kept_ms = 100;
constexpr uint16_t error_buzz_divisor = 14755;

// The kitty keyboard protocol: ask whether the terminal has it; if it
// answers, turn on "disambiguate" (Esc, Alt and Ctrl keys as CSI u) and
// pop it again on leaving.
constexpr std::string_view kitty_query = "\x1b[?u", kitty_push = "\x1b[>1u", kitty_pop = "\x1b[<u";
// xterm: Alt sends Esc in front of the key rather than setting bit 8 of it;
// the previous setting is saved and restored.
// The device-attributes query: the answer says whether it draws sixel.
constexpr std::string_view attributes_query = "\x1b[c";
// A picture's room when the terminal does not say how large its cells
// are: 80 by 24 cells of 8 by 16 pixels (the last row is left free, so
// that the picture never scrolls the screen).
constexpr int default_cell_width = 8, default_cell_height = 16, picture_rows = 24;
constexpr std::string_view meta_escape_on = "\x1b[?1036s\x1b[?1036h", meta_escape_restore = "\x1b[?1036r";

// The Linux console's shift state (TIOCLINUX subcode 6): bit 0 Shift,
// bit 2 Ctrl, bit 3 Alt.
int console_modifiers(int fd) {
    char request = 6;
    if (ioctl(fd, TIOCLINUX, &request) != 0) return 0;
    int mods = 0;
    if (request & 0x01) mods |= pc_keys::shift;
    if (request & 0x04) mods |= pc_keys::ctrl;
    if (request & 0x08) mods |= pc_keys::alt;
    return mods;
}

ScreenImage image_of(const Machine& m) {
    ScreenImage image;
    const FarPtr bda{0, layout::bios_data_segment};
    const uint8_t mode = m.memory.read8(bda.plus(layout::bda_video_mode));
    image.monochrome = mode == 7;
    const uint32_t base = uint32_t(image.monochrome ? layout::mono_video_segment
                                                    : layout::colour_video_segment) << 4;
    auto cells = m.memory.linear_span(base, image.cells.size());
    std::copy(cells.begin(), cells.end(), image.cells.begin());
    const uint16_t position = m.memory.read16(bda.plus(layout::bda_cursor_pos));
    image.cursor_column = uint8_t(position & 0xFF);
    image.cursor_row = uint8_t(position >> 8);
    const uint16_t shape = m.memory.read16(bda.plus(layout::bda_cursor_shape));
    image.cursor_end = uint8_t(shape & 0xFF);
    image.cursor_start = uint8_t(shape >> 8);
    return image;
}

class TerminalFrontend : public Frontend {
public:
    TerminalFrontend(const Config& config, std::unique_ptr<TtySession> tty, TerminalCaps caps)
        : config_(config), tty_(std::move(tty)), writer_(std::move(caps), config.blink),
          decoder_(decoder_options()) {}

    // The first frame waits for the program's first screen (its first key
    // wait, or the refresh of long work), so no blank frame goes before it.
    void start(Machine& machine) override {
        (void)machine;
        enter();
        last_draw_ = SteadyClock::now();
    }

    void poll(Machine& machine) override {
        service(machine);
        if (SteadyClock::now() - last_draw_ >= refresh_interval) draw(machine);
    }

    void refresh(Machine& machine) override { poll(machine); }

    void wait(Machine& machine) override {
        draw(machine);
        const bool break_before = machine.dos.break_pending();
        for (;;) {
            service(machine);
            if (!machine.bios.key_buffer().empty()) return;
            // A Ctrl-Break typed now is input too: DOS, itself waiting for a
            // key on the console, delivers it at once. One that was pending
            // before does not end the wait again, or a key read would spin.
            if (!break_before && machine.dos.break_pending()) return;
            if (dirty_) draw(machine);
            // Waited for a while with nothing typed, DOS lets its
            // directory watches go (Dos::forget_listings).
            if (machine.dos.keeps_listings()) {
                if (!block_for_input(listings_kept_ms)) machine.dos.forget_listings();
                continue;
            }
            block_for_input(-1);
        }
    }

    void idle(Machine& machine, std::chrono::nanoseconds for_at_most) override {
        poll(machine);
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(for_at_most);
        if (ms.count() > 0) block_for_input(int(ms.count()));
        poll(machine);
    }

    void tone(Machine& machine, const ToneEvent& tone) override {
        (void)machine;
        if (!config_.bell || tone.divisor == 0 || !tty_->active()) return;
        tty_->write_all(writer_.caps().bel.empty() ? std::string("\a") : writer_.caps().bel);
    }

    void stop(Machine& machine) override {
        (void)machine;
        tty_->leave();
    }

    bool show_graphics(Machine& machine, const GraphicsPainter& painter) override {
        service(machine);
        if (!sixel_ || !tty_->active()) return false;
        int width = 0, height = 0;
        picture_room(width, height);
        graphics_ = painter(width, height);
        graphics_drawn_ = false;
        dirty_ = true;
        return true;
    }

    void end_graphics(Machine& machine) override {
        if (!graphics_) return;
        graphics_.reset();
        writer_.invalidate();
        dirty_ = true;
        draw(machine);
    }

private:
    KeyDecoderOptions decoder_options() {
        KeyDecoderOptions options;
        options.flavour = writer_.caps().flavour;
        if (options.flavour == TerminalFlavour::linux_console) {
            const int fd = tty_->fd();
            options.console_modifiers = [fd] { return console_modifiers(fd); };
        }
        return options;
    }

    bool xterm_like() const { return writer_.caps().flavour == TerminalFlavour::xterm; }

    void enter() {
        update_leave_sequence();
        std::string sequence = writer_.caps().smcup;
        if (xterm_like()) sequence += meta_escape_on;
        sequence += kitty_ ? kitty_push : kitty_query;
        sequence += attributes_query;
        tty_->enter(sequence);
        writer_.invalidate();
        graphics_drawn_ = false;
        dirty_ = true;
    }

    // The pixels of the screen's 80 by 24 cells, from the terminal's own
    // size in pixels where it gives one.
    void picture_room(int& width, int& height) {
        int columns = 0, rows = 0;
        tty_->size(columns, rows);
        winsize ws{};
        int cell_w = default_cell_width, cell_h = default_cell_height;
        if (ioctl(tty_->fd(), TIOCGWINSZ, &ws) == 0 && ws.ws_xpixel > 0 && ws.ws_ypixel > 0 && columns > 0 &&
            rows > 0) {
            cell_w = std::max(1, ws.ws_xpixel / columns);
            cell_h = std::max(1, ws.ws_ypixel / rows);
        }
        width = cell_w * ScreenImage::columns;
        height = cell_h * picture_rows;
    }

    // The picture over the screen, sent once; again after anything that
    // leaves the terminal's contents unknown.
    void draw_graphics(std::string& out) {
        if (graphics_drawn_) return;
        graphics_drawn_ = true;
        const TerminalCaps& caps = writer_.caps();
        out += caps.civis;
        out += caps.clear.empty() ? std::string("\x1b[H\x1b[2J") : caps.clear;
        out += caps.home.empty() ? std::string("\x1b[H") : caps.home;
        out += sixel_image(*graphics_);
        writer_.invalidate();
    }

    void update_leave_sequence() {
        std::string leave = writer_.reset_sequence();
        if (kitty_) leave += kitty_pop;
        if (xterm_like()) leave += meta_escape_restore;
        leave += writer_.caps().rmcup;
        tty_->set_leave_sequence(leave);
    }

    void draw(Machine& machine) {
        last_draw_ = SteadyClock::now();
        dirty_ = false;
        if (!tty_->active()) return;
        int columns = 0, rows = 0;
        tty_->size(columns, rows);
        std::string out;
        if (columns < ScreenImage::columns || rows < ScreenImage::rows) {
            if (!too_small_ || size_changed_) writer_.draw_too_small(columns, rows, out);
            too_small_ = true;
        } else if (graphics_) {
            too_small_ = false;
            draw_graphics(out);
        } else {
            too_small_ = false;
            ScreenImage image = image_of(machine);
            if (chooser_.active()) chooser_.draw_over(machine.diskettes, image);
            writer_.draw(image, out);
        }
        size_changed_ = false;
        tty_->write_all(out);
    }

    // Blocks until the terminal has input or a signal has come, for at most
    // timeout_ms (-1: no limit); a pending lone Esc shortens it.
    // False when the time ran out with nothing to read.
    bool block_for_input(int timeout_ms) {
        if (decoder_.pending()) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                esc_deadline_ - SteadyClock::now());
            const int esc_ms = std::max<int>(0, int(left.count()));
            timeout_ms = timeout_ms < 0 ? esc_ms : std::min(timeout_ms, esc_ms);
        }
        pollfd fds[2] = {{tty_->fd(), POLLIN, 0}, {tty_->wake_fd(), POLLIN, 0}};
        int n = ::poll(fds, 2, timeout_ms);
        if (n > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) && !(fds[0].revents & POLLIN))
            throw MachineHalt{"the terminal has gone away", 1};
        return n != 0;
    }

    void suspend() {
        tty_->stop_process();
        // Here again after SIGCONT: the terminal may show anything now.
        enter();
    }

    // Signals first, then the input that has arrived, then a lone ESC whose
    // time is up.
    void service(Machine& machine) {
        const TtySignals signals = tty_->take_signals();
        if (signals.interrupt) machine.dos.request_break();
        if (signals.suspend) suspend();
        if (signals.resumed && !tty_->active()) enter();
        if (signals.resumed || signals.resized) {
            writer_.invalidate();
            graphics_drawn_ = false;
            size_changed_ = true;
            dirty_ = true;
        }
        std::string bytes;
        if (!tty_->read_available(bytes) && bytes.empty())
            throw MachineHalt{"the terminal has gone away", 1};
        std::vector<KeyEvent> events;
        if (!bytes.empty()) {
            decoder_.feed(bytes, events);
            if (decoder_.pending())
                esc_deadline_ = SteadyClock::now() + std::chrono::milliseconds(config_.esc_delay_ms);
        } else if (decoder_.pending() && SteadyClock::now() >= esc_deadline_) {
            decoder_.expire(events);
        }
        bool dropped = false;
        for (const KeyEvent& event : events) {
            switch (event.kind) {
            case KeyEvent::Kind::key:
                if (chooser_.active()) {
                    chooser_.key(machine.diskettes, event.word);
                    dirty_ = true;
                } else if (typed_ahead_.size() < typed_ahead_bound) typed_ahead_.push_back(event.word);
                else dropped = true;
                feed_key_buffer(machine);
                break;
            case KeyEvent::Kind::ctrl_break: machine.dos.request_break(); break;
            case KeyEvent::Kind::diskette:
                chooser_.open(machine.diskettes);
                dirty_ = true;
                break;
            case KeyEvent::Kind::suspend: suspend(); break;
            case KeyEvent::Kind::attributes: sixel_ = event.word != 0; break;
            case KeyEvent::Kind::kitty_reply:
                if (!kitty_) {
                    kitty_ = true;
                    tty_->write_all(kitty_push);
                    update_leave_sequence();
                }
                break;
            }
        }
        feed_key_buffer(machine);
        if (dropped) tone(machine, ToneEvent{error_buzz_divisor});
    }

    // As a keyboard that waits: keys move into the BIOS buffer as the
    // program makes room there, so a paste arrives whole.
    void feed_key_buffer(Machine& machine) {
        KeyBuffer& keys = machine.bios.key_buffer();
        while (!typed_ahead_.empty() && keys.push(typed_ahead_.front())) typed_ahead_.pop_front();
    }

    Config config_;
    std::deque<uint16_t> typed_ahead_;
    std::unique_ptr<TtySession> tty_;
    ScreenWriter writer_;
    KeyDecoder decoder_;
    DisketteChooser chooser_;  // the diskette line, while it is up
    SteadyClock::time_point last_draw_{}, esc_deadline_{};
    bool dirty_ = true, too_small_ = false, size_changed_ = false, kitty_ = false;
    bool sixel_ = false;  // the terminal said it draws sixel
    std::optional<GraphicsImage> graphics_;  // the picture shown instead of the text screen
    bool graphics_drawn_ = false;
};

bool environment_says_direct_colour() {
    const char* colorterm = std::getenv("COLORTERM");
    if (!colorterm) return false;
    std::string_view v(colorterm);
    return v == "truecolor" || v == "24bit";
}

}  // namespace

std::unique_ptr<Frontend> make_terminal_frontend(const Config& config) {
    std::string error;
    const char* term = std::getenv("TERM");
    std::optional<TerminalCaps> caps =
        caps_from_terminfo(term ? term : "", environment_says_direct_colour(), error);
    if (!caps) {
        tell_error(error);
        return nullptr;
    }
    std::unique_ptr<TtySession> tty = TtySession::open(error);
    if (!tty) {
        tell_error(error);
        return nullptr;
    }
    return std::make_unique<TerminalFrontend>(config, std::move(tty), std::move(*caps));
}

}  // namespace vrx::machine
