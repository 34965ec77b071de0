// The device list (devices.$): for each class of device the system can
// drive, the driver files that exist, in a fixed order. A user chooses a
// device by its number in its class; the installer and the configuration
// step both read the list through here.
//
//   line 1, 2   a heading, never examined
//   DISPLAY     keyword line: the display section starts
//   ega.drv     entry 1 of DISPLAY (its driver file: ega.dd)
//   vga.1       entry 2 (vga.dd)
//   PRINTER     ... and so on through PLOTTER, SPECIAL, INPUT,
//               META_IN, META_OUT and MODEM
//   END         closes MODEM; anything after it is ignored
//
// 120 lines in all. A list that lacks a keyword or has them out of order
// has no section bounds and is refused.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/core/far_memory.h"

namespace vrx {

struct FilesContext;

inline constexpr int device_list_lines = 120;
inline constexpr int16_t no_device = 99;  // a class left out

// The classes in the list's order.
enum DeviceClassIndex : size_t {
    DEV_DISPLAY, DEV_PRINTER, DEV_PLOTTER, DEV_SPECIAL, DEV_INPUT, DEV_META_IN, DEV_META_OUT, DEV_MODEM,
};
inline constexpr size_t device_class_count = 8;

struct DeviceClass {
    const char* keyword;
    const char* default_entry;   // empty: none (always the section's last entry)
    int setup_line;              // 0: chosen by no number
    uint16_t not_found_message;  // the configuration step's message for a missing driver
    const char* title;           // what a user calls the class
};
const std::array<DeviceClass, device_class_count>& device_classes();

// The driver file of an entry: everything after its first dot becomes
// "dd" ("ega.drv" gives "ega.dd"); an entry without a dot stays as it is.
std::string driver_file_name(std::string_view entry);

// The list's lines and where each keyword stands (index into lines;
// END last).
struct DeviceList {
    std::vector<std::string> lines;
    std::array<size_t, device_class_count + 1> keyword_at{};

    // The entries of a class, in order (each cut to 12 characters).
    std::vector<std::string> entries(size_t class_index) const;
    // The driver file for number n of a class: entry n, or the class's
    // default when n is out of range (99 included); META_IN and META_OUT
    // always take their section's last entry.
    std::string driver_for(size_t class_index, int number) const;
};

// The sections of 120 lines, or nothing when a keyword is missing or out
// of order.
std::optional<DeviceList> device_list_from(std::vector<std::string> lines);

// Reads "devices" of type "=$" from the system directory. A missing file
// shows message 32, one whose sections cannot be found says so; a short
// file has been refused by the read ("Incorrect file size").
std::optional<DeviceList> read_device_list(FilesContext& ctx);

// The eight driver file names for the six chosen numbers (given by class
// index; the META places are not looked at): 0, or -1 when the list could
// not be read (the user has been told).
int choose_drivers(FilesContext& ctx, const std::array<int16_t, device_class_count>& numbers,
                   std::array<std::string, device_class_count>& names);

}  // namespace vrx
