// The configuration file's reader on any bytes: a refused file always says
// why, an accepted record writes back as the same 4 bytes, and the mode it
// names puts the screen into a 640x480 mode with 256 colours.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <variant>

#include "fuzz_machine.h"
#include "shell/configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zo63;
    const auto decoded = decode_config(std::span<const uint8_t>(data, size));
    if (const auto* why = std::get_if<std::string>(&decoded)) {
        if (why->empty()) std::abort();
        return 0;
    }
    const ConfigRecord record = std::get<ConfigRecord>(decoded);
    const auto encoded = encode_config(record);
    for (size_t i = 0; i < CONFIG_RECORD_SIZE; ++i)
        if (encoded[i] != data[i]) std::abort();
    FuzzMachine& b = fuzz_machine();
    b.display.set_bios_mode(0x12);
    b.display.card_index = record.card_index;
    b.display.mode_640x480 = record.mode_640x480;
    b.display.set_video_mode();
    if (b.machine.vga.mode() != VideoMode::svga256) std::abort();
    return 0;
}
