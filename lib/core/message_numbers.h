// The numbers of the message table's texts (lib/core/message_table.cpp)
// that the library and the programs show, each named once here; a number
// shown is also its message's help location (0xF000 + the number).
#pragma once

#include <cstdint>

namespace vrx {

// Gives names to positions in message_table, so that callers don't write bare numbers. The
// compiler does not check a value against its text: if an entry of the table moves, the constant
// for it must change too, or another text is shown. All values lie below 0x100, so
// numbered_message_text finds them in the built-in table and never in a program's own.
inline constexpr uint16_t msg_default_palette_not_found = 1;
inline constexpr uint16_t msg_default_macro_file_not_found = 2;
inline constexpr uint16_t msg_unable_to_show_all = 3;
inline constexpr uint16_t msg_no_matching_files = 4;
inline constexpr uint16_t msg_no_entries_marked = 5;
inline constexpr uint16_t msg_no_directory = 6;
inline constexpr uint16_t msg_invalid_directory = 7;
inline constexpr uint16_t msg_unable_to_update_active = 8;   // the active project
inline constexpr uint16_t msg_no_palette_file_active = 9;
inline constexpr uint16_t msg_invalid_pattern = 10;          // "Invalid file specification"
inline constexpr uint16_t msg_unable_to_erase = 11;
inline constexpr uint16_t msg_unable_to_rename = 12;
inline constexpr uint16_t msg_too_many_images = 13;
inline constexpr uint16_t msg_palette_not_found = 14;
inline constexpr uint16_t msg_copied_onto_itself = 15;
inline constexpr uint16_t msg_display_driver_not_found = 16;
inline constexpr uint16_t msg_image_output_driver_not_found = 17;
inline constexpr uint16_t msg_image_input_driver_not_found = 18;
inline constexpr uint16_t msg_printer_driver_not_found = 19;
inline constexpr uint16_t msg_plotter_driver_not_found = 20;
inline constexpr uint16_t msg_special_driver_not_found = 21;
inline constexpr uint16_t msg_font_file_not_found = 22;
inline constexpr uint16_t msg_modem_driver_not_found = 23;
inline constexpr uint16_t msg_vdi_not_found = 24;
inline constexpr uint16_t msg_input_driver_not_found = 25;
// The values jump here because 26 to 29 have texts in the table but no name in this list; the
// later gaps are of the same kind, or numbers without a message.
inline constexpr uint16_t msg_no_font_list = 30;
inline constexpr uint16_t msg_device_list_not_found = 32;
inline constexpr uint16_t msg_no_colour_table = 33;
inline constexpr uint16_t msg_no_macro_file_active = 34;
// Full means that no further macro can be defined, while 36 concerns the size of a single macro.
inline constexpr uint16_t msg_macro_table_full = 35;
inline constexpr uint16_t msg_macro_maximum_size = 36;
inline constexpr uint16_t msg_macro_key_defined = 37;
inline constexpr uint16_t msg_invalid_macro_file = 38;
inline constexpr uint16_t msg_macro_key_not_defined = 39;
inline constexpr uint16_t msg_no_project_active = 41;
inline constexpr uint16_t msg_invalid_image = 43;
// In hexadecimal 53 is 0x35, so this message's help location is 0xF035.
inline constexpr uint16_t msg_unable_to_build_list = 53;
inline constexpr uint16_t msg_unable_to_verify = 56;

}  // namespace vrx
