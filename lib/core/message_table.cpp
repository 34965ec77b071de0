// The message table, numbers 0 to 57.
#include "lib/core/message_table.h"

#include <array>

#include "lib/core/context.h"

namespace vrx {

namespace {

// Turns a message number into its text, from a built-in table for low numbers and from far tables
// that a program supplies for those from 0x100. An entry's position is its number, so a text put
// in between would renumber all that follow. That is why numbers without a message keep a
// placeholder. Both lookups answer an unknown number with empty text instead of failing.
constexpr std::array<std::string_view, message_table_size> message_table = {
    "",
    "Default palette file not found",
    "Default macro file not found",
    "Unable to show all files",
    "No matching files",
    "No entries marked",
    "No directory specified",
    "Invalid directory",
    "Unable to update active project",
    "No palette file active",
    "Invalid file specification",  // 10
    "Unable to erase file",
    "Unable to rename file",
    "Too many image files selected",
    "Specified palette file not found",
    "File cannot be copied onto itself",
    "Display driver not found",
    "Image file output driver not found",
    "Image file input driver not found",
    "Printer driver not found",
    "Plotter driver not found",  // 20
    "Special driver not found",
    "Font file not found",
    "Modem driver not found",
    "QTA_VDI not found",
    "Input driver not found",
    "Problem loading device driver",
    "Insufficient memory to load display driver",
    "Insufficient memory to load image file output driver",
    "Insufficient memory to load image file input driver",
    "Unable to prepare system font list",  // 30
    "WARNING: May not be enough system memory for full functionality",
    "Device list file not found",
    "Unable to prepare system color table",
    "No macro file active",
    "No more macros may be defined - macro table is full",
    "Macro is of maximum size",
    "Macro key already defined, must first be removed",
    "Invalid macro file",
    "Macro key not defined",
    "28",  // 40: no message, its number in hexadecimal
    "No project file active",
    "Starting image number is out of range",
    "Invalid image file",
    "2c",
    "2d",
    "2e",
    "2f",
    "Unable to initialize communications",
    "Incomplete billing information",
    "No account number entered",  // 50
    "Incomplete bank card information",
    "Service bureau phone number not entered",
    "Unable to build list of files",
    "Transmission failure",
    "Too many project files selected",
    "Unable to verify files",
    "39",
};

}  // namespace

std::string_view message_text(uint16_t number) {
    // The last entry is 57, which gives "39"; 58 and up give an empty view. The view points at
    // constant text, so it stays valid after the call.
    return number < message_table_size ? message_table[number] : std::string_view{};
}

std::string numbered_message_text(CoreContext& ctx, uint16_t number) {
    // Numbers from 58 to 0xFF therefore come back empty, without reaching the program tables.
    if (number < 0x100) return std::string(message_text(number));
    // The last range has no upper end: 0x1FF gives 0, 0x2FF gives 1, and 0x300 and everything
    // above gives 2.
    int range = number < 0x200 ? 0 : number < 0x300 ? 1 : 2;
    machine::FarPtr table = ctx.messages.program_message_tables[range];
    if (table.is_null()) return {};
    // Each range counts from its own start: 0x205 is in range 1, so 0x205 - 0x200 leaves index 5,
    // whose far pointer lies 4 * 5 = 20 bytes into the table.
    uint16_t index = uint16_t(number - 0x100 * (range + 1));
    machine::FarPtr text = ctx.machine.memory.read_far(table.plus(uint16_t(4 * index)));
    // A program can leave a null entry for a number that has no text.
    if (text.is_null()) return {};
    return ctx.machine.memory.read_string(text, 255);
}

}  // namespace vrx
