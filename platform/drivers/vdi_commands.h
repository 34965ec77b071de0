// The command words of the virtual device interface (qta_vdi.dd) and the
// statuses its drivers report. A program sends each command as one packet
// of the device driver channel (u16 command word, u16 length of the body,
// the body: %d a word, %f an 8-byte real, %s a u16 length and the
// characters, %l%a a count and that many 4-byte points, x then y):
//
//   word    command             items after %h
//   0x0F01  open picture        %d%d%d%d%s  lower left x, y; upper right x, y; the file
//   0x0F02  palette             %d x 16     colour numbers of entries A to P
//   0x0F03  close picture       (none)      the driver finishes the picture
//   0x0F04  font                %s          the next font of the font list
//   0x0F05  read picture        %s          META_IN: the file whose packets to give
//   0x0101  line colour         %d          palette entry, 0 (A) to 15 (P)
//   0x0102  line width          %f          multiples of the thinnest line
//   0x0103  line style          %d          1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot
//   0x0104  fill colour         %d          palette entry
//   0x0105  fill style          %d          0 hollow, 1 solid, 4 empty
//   0x0106  text colour         %d          palette entry
//   0x0107  text height         %d          of a capital, in page units
//   0x0108  text alignment      %d%d        horizontal 0-3, vertical 0-5
//   0x0109  text font           %d          from 1, in the font list
//   0x010A  text angle          %d          degrees counter-clockwise from level, 0-359
//   0x0201  polyline            %l%a        2 points or more
//   0x0202  filled polygon      %l%a        3 points or more
//   0x0203  rectangle           %d%d%d%d    two opposite corners
//   0x0204  circle              %d%d%d      centre x, y; radius
//   0x0205  arc                 %d x 7      centre x, y; start x, y; end x, y (from the
//                                           centre, counter-clockwise); radius
//   0x0206  pie slice           %d x 7      as the arc, closed through the centre
//   0x0207  text                %d%d%s      x, y; the characters
//
// Example: a circle at (4000, 3000) of radius 500 is the packet
// 04 02 06 00 A0 0F B8 0B F4 01.
#pragma once

#include <cstdint>

namespace vrx::drivers {

enum class VdiCommand : uint16_t {
    open_picture = 0x0F01,
    palette = 0x0F02,
    close_picture = 0x0F03,
    font = 0x0F04,
    read_picture = 0x0F05,
    line_colour = 0x0101,
    line_width = 0x0102,
    line_style = 0x0103,
    fill_colour = 0x0104,
    fill_style = 0x0105,
    text_colour = 0x0106,
    text_height = 0x0107,
    text_alignment = 0x0108,
    text_font = 0x0109,
    text_angle = 0x010A,
    polyline = 0x0201,
    polygon = 0x0202,
    rectangle = 0x0203,
    circle = 0x0204,
    arc = 0x0205,
    pie = 0x0206,
    text = 0x0207,
};

// The status word a driver reports for the packet it met last (in DX of
// its write entry; the library keeps it in the slot's status record).
enum class VdiStatus : uint16_t {
    done = 0,
    unknown_command = 1,   // a command word the driver does not know
    bad_length = 2,        // the packet's length does not fit its command's items
    no_picture = 3,        // a drawing command, or a close, with no picture open
    bad_value = 4,         // an item out of its range: a palette entry past P, too few points
    not_written = 5,       // the picture file could not be written
    invalid_image = 6,     // the file to read is no picture of the system's
    unknown_function = 7,  // a function code other than read (1) and write (2)
};

inline constexpr uint16_t driver_read_function = 1;
inline constexpr uint16_t driver_write = 2;
inline constexpr int palette_entries = 16;

}  // namespace vrx::drivers
