/*
 * Decides the display card, its 640x480x256 mode word and the music flag at start-up. They come
 * from the 4-byte configuration file when it decodes cleanly, and otherwise from the first-run
 * dialogue, whose answers are then written back. decode_config is the single gate for a stored
 * record: a short file, a card index past CARD_COUNT, or a mode word that sets_256_colour_mode
 * rejects sends the reader to the dialogue, and the reason is reported. load_configuration puts
 * the outcome into the display driver and the music state, which the later mode switch and the
 * module extraction read.
 */
#include "shell/configuration.h"

#include <optional>
#include <vector>

#include "content/title_picture.h"
#include "display/card_menu.h"
#include "display/card_table.h"
#include "music/ultrasound.h"
#include "reader/reader.h"
#include "shell/extract_modules.h"

namespace zo63 {

namespace {

constexpr uint8_t PLANAR_16_MODE = 0x12;
constexpr int MESSAGE_COLUMN = 4;
constexpr uint8_t MESSAGE_COLOUR = 5;
constexpr uint8_t QUESTION_COLOUR = 2;

// Four upper-case hex digits, high nibble first, then an "h": 0x0101 gives "0101h" for the
// damaged-file message.
std::string hex_word(uint16_t word) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (int shift = 12; shift >= 0; shift -= 4) text += digits[word >> shift & 0x0F];
    return text + "h";
}

// Whether the record's mode word puts the card into a 640x480x256 mode.
bool sets_256_colour_mode(const ConfigRecord& record) {
    if (record.card_index == EVEREX_CARD) return true;  // switched by its own call, the word unused
    if (record.mode_640x480 == VESA_MODE_WORD) return true;
    // Only a word below 0x100 can be taken as a BIOS mode number, so any larger word other than
    // VESA_MODE_WORD fails here.
    return record.mode_640x480 < 0x100 &&
           Vga::is_svga_640x480_mode(static_cast<uint8_t>(record.mode_640x480));
}

// Up to 4 bytes of the file; none when it cannot be opened (a first run).
std::optional<std::vector<uint8_t>> read_config_file(DosFiles& files) {
    const auto handle = files.open_read(CONFIG_FILE_NAME);
    if (!handle) return std::nullopt;
    // A file longer than the record is read only up to CONFIG_RECORD_SIZE. Because read may return
    // fewer bytes than asked, the loop goes on until the record is full or a read gives 0 bytes.
    std::vector<uint8_t> bytes(CONFIG_RECORD_SIZE);
    size_t got = 0;
    while (got < bytes.size()) {
        const size_t n = files.read(*handle, bytes.data() + got, bytes.size() - got);
        if (n == 0) break;
        got += n;
    }
    files.close(*handle);
    // A short file keeps only the bytes actually read, so decode_config sees its true length and
    // names it in the complaint.
    bytes.resize(got);
    return bytes;
}

// The stored answers, or none when the dialogue has to run (no file, or a
// damaged one, which is reported).
std::optional<ConfigRecord> stored_answers(Reader& reader) {
    const auto bytes = read_config_file(reader.machine.files);
    if (!bytes) return std::nullopt;
    auto decoded = decode_config(*bytes);
    if (auto* record = std::get_if<ConfigRecord>(&decoded)) return *record;
    reader.report(std::get<std::string>(decoded) + "; asking again");
    return std::nullopt;
}

void write_config_file(Reader& reader, const ConfigRecord& record) {
    DosFiles& files = reader.machine.files;
    const auto bytes = encode_config(record);
    const auto handle = files.create(CONFIG_FILE_NAME);
    bool written = false;
    if (handle) {
        written = files.write(*handle, bytes.data(), bytes.size()) == bytes.size();
        // The handle is closed even after a short write, and a failed close on its own also counts
        // as not written.
        written = files.close(*handle) && written;
    }
    // Failure is not fatal: the answers are already in the display and music state, so only later
    // starts lose them and ask again.
    if (!written)
        reader.report(std::string("cannot write ") + std::string(CONFIG_FILE_NAME) + " (" +
                      files.last_error() + "): the answers hold for this run only");
}

// I or N in either case through the keyboard BIOS; every other key is ignored.
uint8_t ask_for_music(Reader& reader) {
    // Keys typed before the question appears are dropped, so they cannot answer it.
    reader.machine.flush_keyboard();
    for (;;) {
        switch (reader.machine.read_key().ascii) {
            case 'i':
            case 'I':
                return 1;
            case 'n':
            case 'N':
                return 0;
            default:
                break;
        }
    }
}

uint8_t music_answer(Reader& reader) {
    DisplayDriver& display = reader.display;
    detect_ultrasound(reader.music, reader.machine.sound);
    // Without the card the question is never asked and music stays off.
    if (!reader.music.gus_found) {
        display.bios_write_string(GUS_NOT_FOUND_TEXT, GUS_MESSAGE_ROW, MESSAGE_COLUMN, MESSAGE_COLOUR);
        return 0;
    }
    display.bios_write_string(found_message(reader.music), GUS_MESSAGE_ROW, MESSAGE_COLUMN, MESSAGE_COLOUR);
    display.bios_write_string(MUSIC_QUESTION_TEXT, MUSIC_QUESTION_ROW, MESSAGE_COLUMN, QUESTION_COLOUR);
    return ask_for_music(reader);
}

void first_run(Reader& reader) {
    show_title_picture(reader.archive);
    reader.music.music_enabled = music_answer(reader);
    choose_video_card(reader.display);
    const DisplayDriver& display = reader.display;
    // The record takes card_index and mode_640x480 as choose_video_card left them in the display
    // driver, so the card menu must run before this write.
    write_config_file(reader,
                      ConfigRecord{display.card_index, reader.music.music_enabled, display.mode_640x480});
}

}  // namespace

std::array<uint8_t, CONFIG_RECORD_SIZE> encode_config(const ConfigRecord& record) {
    // The mode word is stored little-endian after the card index and music flag: 0x1234 becomes
    // bytes 34h, 12h.
    return {record.card_index, record.music_enabled, static_cast<uint8_t>(record.mode_640x480 & 0xFF),
            static_cast<uint8_t>(record.mode_640x480 >> 8)};
}

std::variant<ConfigRecord, std::string> decode_config(std::span<const uint8_t> bytes) {
    const std::string name(CONFIG_FILE_NAME);
    if (bytes.size() < CONFIG_RECORD_SIZE)
        return name + " is damaged: " + std::to_string(bytes.size()) + " bytes where the record has 4";
    // Bytes past the fourth are ignored; bytes[2] 34h and bytes[3] 12h give mode word 0x1234.
    const ConfigRecord record{bytes[0], bytes[1], static_cast<uint16_t>(bytes[2] | bytes[3] << 8)};
    if (record.card_index >= CARD_COUNT)
        return name + " is damaged: card " + std::to_string(record.card_index) +
               " is not in the table (0 to 22)";
    if (!sets_256_colour_mode(record))
        return name + " is damaged: mode word " + hex_word(record.mode_640x480) +
               " sets no 640x480 mode with 256 colours";
    return record;
}

void load_configuration(Reader& reader) {
    // The setup view is set before the file read or the dialogue draws anything.
    reader.view = View::setup;
    DisplayDriver& display = reader.display;
    // The dialogue's BIOS text and the title picture are shown in this mode.
    display.set_bios_mode(PLANAR_16_MODE);
    if (const auto record = stored_answers(reader)) {
        display.card_index = record->card_index;
        display.mode_640x480 = record->mode_640x480;
        reader.music.music_enabled = record->music_enabled;
    } else {
        first_run(reader);
    }
    if (reader.music.music_enabled) {
        // Mode 12h is set again so the extraction's console progress is written in it, whatever
        // the dialogue left on screen; on the stored path this repeats the same mode.
        display.set_bios_mode(PLANAR_16_MODE);
        extract_modules(reader.archive);
    }
    // The chosen card's 640x480x256 mode comes only after every text step.
    display.set_video_mode(ModeType::mode_640x480);
}

}  // namespace zo63
