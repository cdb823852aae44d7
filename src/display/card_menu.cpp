/*
 * Runs the first-run video card menu in mode 12h text cells. detect_video_card writes what the
 * probe report says and draw_menu lists the cards. read_card_choice then reads DOS characters
 * until card_index_for_key maps one to a card, and choose_video_card hands that card to the
 * display driver. machine_video_report returns the default report: a VESA BIOS with window A
 * attributes 07h and no chip name.
 */
#include "display/card_menu.h"

#include <string>

#include "display/card_table.h"
#include "display/display_driver.h"
#include "platform/machine.h"

namespace zo63 {

namespace {

constexpr int LABEL_COLUMN = 4;
constexpr int CHIP_COLUMN = 15;
constexpr int UNKNOWN_COLUMN = 16;
constexpr int WARNING_COLUMN = 5;
constexpr int LIST_COLUMN = 10;
constexpr int ESC_COLUMN = 28;
constexpr uint8_t WARNING_COLOUR = 1;
constexpr uint8_t TEXT_COLOUR = 2;
constexpr uint8_t LABEL_COLOUR = 5;
constexpr uint8_t ACCEPTED_WINDOW_A = 0x07;
constexpr size_t CHIP_FIELD = 20;

// A chip name padded with blanks to its 20-character field.
std::string padded(std::string_view name) {
    // Longer names are cut to 20 characters and shorter ones are padded with blanks, so the
    // written field always spans exactly 20 cells.
    std::string text(name.substr(0, CHIP_FIELD));
    text.resize(CHIP_FIELD, ' ');
    return text;
}

void draw_menu(DisplayDriver& display) {
    display.bios_write_string(MENU_TITLE_TEXT, MENU_TITLE_ROW, LABEL_COLUMN, LABEL_COLOUR);
    for (size_t i = 0; i < MENU_LINES.size(); ++i)
        display.bios_write_string(MENU_LINES[i], MENU_FIRST_ROW + static_cast<int>(i), LIST_COLUMN,
                                  TEXT_COLOUR);
    display.bios_write_string(MENU_ESC_TEXT, MENU_ESC_ROW, ESC_COLUMN, WARNING_COLOUR);
}

// DOS characters until one names a card; ESC leaves for DOS.
uint8_t read_card_choice(DisplayDriver& display) {
    for (;;) {
        const uint8_t ch = display.machine().read_char();
        // ESC restores text mode 3 and then ends the process with code 0 through the exception;
        // the function does not return in that case.
        if (ch == ESC_CHAR) {
            display.set_bios_mode(0x03);
            throw ProcessEnd{0};
        }
        // Any character that names no card is ignored, and the loop waits for the next one.
        if (const auto index = card_index_for_key(ch)) return *index;
    }
}

}  // namespace

VideoProbeReport machine_video_report() {
    return VideoProbeReport{};
}

void detect_video_card(DisplayDriver& display, const VideoProbeReport& report) {
    display.bios_write_string(DETECTED_TEXT, REPORT_ROW, LABEL_COLUMN, LABEL_COLOUR);
    // An empty name writes nothing, so its cells keep the trailing blanks of DETECTED_TEXT.
    if (!report.chip_name.empty())
        display.bios_write_string(padded(report.chip_name), REPORT_ROW, CHIP_COLUMN, TEXT_COLOUR);
    // Without a VESA BIOS the report ends with the unknown text at column 16, and both the VESA
    // line and its warning are skipped.
    if (!report.vesa_bios) {
        display.bios_write_string(UNKNOWN_TEXT, REPORT_ROW, UNKNOWN_COLUMN, TEXT_COLOUR);
        return;
    }
    display.bios_write_string(VESA_TEXT, VESA_ROW, CHIP_COLUMN, TEXT_COLOUR);
    // Only the exact value 07h passes; any other attribute byte adds the warning line at row 15.
    if (report.window_a_attributes != ACCEPTED_WINDOW_A)
        display.bios_write_string(VESA_WARNING_TEXT, VESA_WARNING_ROW, WARNING_COLUMN, WARNING_COLOUR);
}

void choose_video_card(DisplayDriver& display, const VideoProbeReport& report) {
    detect_video_card(display, report);
    draw_menu(display);
    display.select_card(read_card_choice(display));
}

}  // namespace zo63
