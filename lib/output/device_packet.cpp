// The packet builder of the device driver channel: walks the format,
// collects the header and items in a 256-byte buffer, and sends each piece
// to the slot with write_device.
//
// Example: "%h%l%a" with command 5, n = 2 and a far pointer to 8 bytes sends
// 05 00 08 00 (the header, its length counting the array), then the 8
// bytes of the array as a second piece.
#include <array>
#include <bit>
#include <cstring>
#include <optional>

#include "lib/output/output_context.h"
#include "lib/output/device_driver.h"

namespace vrx {

namespace {

class PacketBuilder {
public:
    PacketBuilder(OutputContext& ctx, uint16_t slot, uint16_t reserved, machine::FarPtr buffer,
                  std::span<const DeviceArg> args)
        : ctx_(ctx), slot_(slot), reserved_(reserved), buffer_(buffer), args_(args) {}

    // The result of the command: that of the last send, or the format error.
    int16_t run(std::string_view format) {
        for (size_t i = 0; i < format.size(); ++i) {
            if (format[i] != '%' || i + 1 >= format.size()) continue;
            char code = format[++i];
            bool ok = true;
            switch (code) {
            case 'h': ok = start_header(); break;
            case 'd': ok = add_word(); break;
            case 'f': ok = add_real(); break;
            case 's': ok = add_string(); break;
            case 'l': ok = send_array(format, i, 4, 'a'); break;
            case 'b': ok = send_array(format, i, 1, 'p'); break;
            default: break;  // an unknown item takes no argument
            }
            if (!ok) return device_format_error;
        }
        if (body_ != 0 || header_ != 0) {
            set_length(body_);
            send_piece();
        }
        return last_result_;
    }

private:
    template <class T>
    std::optional<T> take() {
        if (next_arg_ >= args_.size()) return std::nullopt;
        const T* value = std::get_if<T>(&args_[next_arg_++]);
        return value ? std::optional<T>(*value) : std::nullopt;
    }

    bool room_for(size_t bytes) const { return used_ + bytes <= device_packet_size; }

    void put_word(uint16_t word) {
        bytes_[used_++] = uint8_t(word);
        bytes_[used_++] = uint8_t(word >> 8);
    }

    bool start_header() {
        std::optional<uint16_t> command = take<uint16_t>();
        if (!command || !room_for(4)) return false;
        put_word(*command);
        length_at_ = used_;
        put_word(0);  // the length, known when the piece is sent
        header_ = 4;
        ctx_.output.current_device_command = *command;
        return true;
    }

    bool add_word() {
        std::optional<uint16_t> value = take<uint16_t>();
        if (!value || !room_for(2)) return false;
        put_word(*value);
        body_ += 2;
        return true;
    }

    bool add_real() {
        std::optional<double> value = take<double>();
        if (!value || !room_for(8)) return false;
        uint64_t bits = std::bit_cast<uint64_t>(*value);
        for (int i = 0; i < 8; ++i) bytes_[used_++] = uint8_t(bits >> (8 * i));
        body_ += 8;
        return true;
    }

    bool add_string() {
        std::optional<machine::FarPtr> text = take<machine::FarPtr>();
        if (!text) return false;
        std::string chars = ctx_.machine.memory.read_string(*text);
        if (!room_for(2 + chars.size())) return false;
        put_word(uint16_t(chars.size()));
        std::memcpy(bytes_.data() + used_, chars.data(), chars.size());
        used_ += chars.size();
        body_ += uint16_t(2 + chars.size());
        return true;
    }

    // %l and %b: the pending piece goes first, its header counting the
    // array; then the array from the caller's memory, when the format names
    // it. i is left on the last character used.
    bool send_array(std::string_view format, size_t& i, uint16_t item_size, char pointer_code) {
        std::optional<uint16_t> count = take<uint16_t>();
        if (!count) return false;
        uint16_t array_bytes = uint16_t(*count * item_size);
        if (header_ == 4) set_length(uint16_t(body_ + array_bytes));
        send_piece();
        if (i + 1 >= format.size()) return true;
        if (i + 2 >= format.size() || format[i + 1] != '%' || format[i + 2] != pointer_code) return false;
        i += 2;
        std::optional<machine::FarPtr> array = take<machine::FarPtr>();
        if (!array) return false;
        last_result_ = write_device(ctx_, slot_, reserved_, *array, array_bytes);
        return true;
    }

    void set_length(uint16_t length) {
        if (header_ == 0) return;
        bytes_[length_at_] = uint8_t(length);
        bytes_[length_at_ + 1] = uint8_t(length >> 8);
    }

    // The buffer as it stands, then empty.
    void send_piece() {
        ctx_.machine.memory.write_bytes(buffer_, std::span<const uint8_t>(bytes_.data(), used_));
        last_result_ = write_device(ctx_, slot_, reserved_, buffer_, uint16_t(used_));
        used_ = 0;
        header_ = 0;
        body_ = 0;
    }

    OutputContext& ctx_;
    uint16_t slot_, reserved_;
    machine::FarPtr buffer_;  // where the driver reads each piece
    std::span<const DeviceArg> args_;
    size_t next_arg_ = 0;
    std::array<uint8_t, device_packet_size> bytes_{};
    size_t used_ = 0;        // bytes collected: the header, then the items
    size_t length_at_ = 0;   // the pending header's length word
    uint16_t header_ = 0;    // 4 while a header is pending
    uint16_t body_ = 0;      // item bytes behind it
    int16_t last_result_ = 0;
};

}  // namespace

int16_t send_device_command(OutputContext& ctx, uint16_t slot, uint16_t reserved, std::string_view format,
                            std::span<const DeviceArg> args) {
    machine::FarPtr buffer = ctx.machine.heap.allocate(device_packet_size);
    if (buffer.is_null()) return device_format_error;
    int16_t result = PacketBuilder(ctx, slot, reserved, buffer, args).run(format);
    ctx.machine.heap.free(buffer);
    return result;
}

}  // namespace vrx
