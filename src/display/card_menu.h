#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The first run's video card menu: what the machine reports about its video
// hardware, the list of 24 entries (23 cards) and the key that picks one.

namespace zo63 {

class DisplayDriver;

// What the probes found. Our machine has no chip registers to probe; it
// answers as a VESA BIOS whose mode 100h has window A attributes 07h.
struct VideoProbeReport {
    std::string_view chip_name;          // written at row 12, column 15; empty: no chip answered
    bool vesa_bios = true;               // INT 10h AX=4F03h answered with AL=4Fh
    uint8_t window_a_attributes = 0x07;  // byte 2 of the mode information of mode 100h
};

// The report of this machine's display.
VideoProbeReport machine_video_report();

inline constexpr int REPORT_ROW = 12;
inline constexpr int VESA_ROW = 13;
inline constexpr int VESA_WARNING_ROW = 15;
inline constexpr int MENU_TITLE_ROW = 17;
inline constexpr int MENU_FIRST_ROW = 18;
inline constexpr int MENU_ESC_ROW = 27;
inline constexpr uint8_t ESC_CHAR = 0x1B;

// The texts as code page 437 bytes: "Å" is 8Fh, "ó" A2h.
inline constexpr std::string_view DETECTED_TEXT = "DETECTED:           ";
inline constexpr std::string_view VESA_TEXT = "VESA COMPATiBLE SVGA";
inline constexpr std::string_view UNKNOWN_TEXT = "ISMERETLEN SVGA     ";
inline constexpr std::string_view VESA_WARNING_TEXT =
    "VESA HIBA! EGY M\x8FSIK VESA DRIVER KELL, VAGY NE V\x8FLASSZ VESA M\xA2"
    "DOT!";
inline constexpr std::string_view MENU_TITLE_TEXT =
    "V\x8FLASZD KI A VGA K\x8FRTY\x8F"
    "D: ";
inline constexpr std::string_view MENU_ESC_TEXT = "ESC. VISSZA A DOS-BA !";
inline constexpr std::array<std::string_view, 8> MENU_LINES = {
    "0. WD PARADiSE     8. DiAMOND S.S.24    G. S3 80x/865/911",
    "1. VESA            9. STB               H. CiRRUS LOGiC  ",
    "2. TRiDENT         A. NCR               H. AVGA          ",
    "3. ET-4000 COMP.   B. ET-3000 COMP.     i. MX-68010      ",
    "4. ViDEO 7         C. EVEREX            J. PRiMUS P-2000 ",
    "5. ATi             D. OAK               K. AVANCE AL-2101",
    "6. AHEAD A         E. CHiPS & TECH      L. OLD COMPAQ    ",
    "7. AHEAD B         F. REALTEK           M. MX-86010 v2.0 ",
};

// Writes the report in mode 12h cells: "DETECTED:" at row 12, the chip name
// beside it, then the VESA line (and its warning when window A is not 07h)
// or "ISMERETLEN SVGA" at row 12, column 16.
void detect_video_card(DisplayDriver& display, const VideoProbeReport& report = machine_video_report());

// The report, the menu, then DOS characters until one picks a card: digits,
// A-M, a-m (an extended key's scan code counts as a character, so cursor-up
// picks 17 and cursor-right 22). Sets card_index and the three mode words.
// ESC sets text mode 3 and ends the process with code 0.
void choose_video_card(DisplayDriver& display, const VideoProbeReport& report = machine_video_report());

}  // namespace zo63
