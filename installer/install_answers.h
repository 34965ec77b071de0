// The installation answers: twenty lines that the installation pages fill
// and install_system reads. Both the pages (in ovinstal) and the program
// name the lines through these numbers.
#pragma once

#include <cstdint>

namespace vrx::install {

inline constexpr uint16_t answer_count = 20;

// Line numbers of the answers.
inline constexpr int16_t kind = 1;            // "2": drivers only; else the whole system
inline constexpr int16_t words = 2;           // "1": install that program
inline constexpr int16_t graphs = 3;
inline constexpr int16_t layout = 4;
inline constexpr int16_t source_drive = 5;    // a letter
inline constexpr int16_t target_drive = 6;
inline constexpr int16_t target_kind = 7;     // "2": working diskettes; else a fixed disk
inline constexpr int16_t user_name = 8;       // kept in setup line 2
inline constexpr int16_t data_directory = 9;
inline constexpr int16_t display = 10;        // device numbers in the device list
inline constexpr int16_t printer = 11;
inline constexpr int16_t plotter = 12;
inline constexpr int16_t special = 13;
inline constexpr int16_t modem = 14;
inline constexpr int16_t input = 15;
inline constexpr int16_t art = 18;
inline constexpr int16_t diskette_system = 19;  // setup line 92: "1" on working diskettes

// The device choice fields of the pages have this field type: the
// installer's own editor, which lists the entries of the device list for
// the class that the field's answer line names. Its parameters are the
// three bytes of a cycle field's: count 0, width, default choice (0: none).
inline constexpr uint8_t device_field_type = 0;

}  // namespace vrx::install
