// The lines of setup.$: 100 lines, numbered from 0, one setting a line.
// The configuration step gives them their meaning, the setup pages edit
// them, the installer writes the first ones, and the device list's classes
// name their lines from here. A line not named here stays empty.
#pragma once

#include <array>
#include <cstddef>

namespace vrx::setup_line {

inline constexpr size_t count = 100;

inline constexpr size_t file_name = 0;         // every save writes the file's own name here
inline constexpr size_t system_directory = 1;  // empty: the current directory
inline constexpr size_t user_name = 2;         // as the installation was told it
inline constexpr size_t data_directory = 9;    // written by the installer

// Device numbers: entries of the device list (below 1, or 99: none).
inline constexpr size_t display = 15, printer = 20, plotter = 40, input = 50, special = 60, modem = 70;

// The printer port: 1 to 3 LPT1 to LPT3, 4 COM1, 5 COM2 (empty: LPT1).
inline constexpr size_t printer_port = 21;
// The serial line: baud rate choice 1 (110) to 8 (9600), parity 1 none
// 2 odd 3 even, data bits choice 1 (5) to 4 (8), stop bits choice 1 or 2
// (empty: 9600, none, 8, 1).
inline constexpr size_t serial_baud = 22, serial_parity = 23, serial_data_bits = 24, serial_stop_bits = 25;

// Choices 1 no, 2 yes: file lists at prompts (empty: no), the directory
// key in file lists (empty: yes), autohelp on menus (empty: no), menus
// kept resident in memory (empty: no).
inline constexpr size_t lists_at_prompts = 30, directory_key = 31, autohelp = 32, menus_resident = 33;

// The names of programs 1 to 9, one line each in menu order: 81 to 88
// written by the installer (8 is the System program), an empty 89 gives
// "Exit".
inline constexpr size_t first_program = 81;
inline constexpr int program_slots = 9;
inline constexpr size_t program(int number) { return first_program + size_t(number - 1); }

inline constexpr size_t diskette_system = 92;  // "1" for a system on working diskettes
inline constexpr size_t default_palette = 93, default_macro_file = 94;  // empty: none

// The lines the installer writes whose meaning only the programs know,
// with the value a new installation gives each; handed on unchanged.
struct ProgramSetting {
    size_t line;
    const char* first_value;
};
inline constexpr std::array<ProgramSetting, 14> program_settings{{
    {3, "1"}, {4, "1"}, {5, "1"}, {8, "1"}, {10, "48"}, {11, "36"}, {12, "24"}, {13, "8"}, {14, "10"},
    {75, "1"}, {76, "3"}, {77, "1"}, {78, "45"}, {97, "1"},
}};

// Every line above that holds a setting (the program names and the
// program settings aside): what the setup pages must let the user edit.
inline constexpr std::array settings{
    system_directory, user_name, data_directory, display, printer, plotter, input, special, modem,
    printer_port, serial_baud, serial_parity, serial_data_bits, serial_stop_bits,
    lists_at_prompts, directory_key, autohelp, menus_resident,
    diskette_system, default_palette, default_macro_file,
};

}  // namespace vrx::setup_line
