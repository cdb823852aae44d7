// The packer's text converter on any input: it converts or reports a
// PackError, and whatever it converts decodes back to mark-up that converts
// to the same bytes. Any byte string decodes to mark-up that converts back.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "packer/markup.h"
#include "packer/text_sources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zo63;
    if (size == 0) return 0;
    const TextKind kind = static_cast<TextKind>(data[0] % 3);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const EncodedLine line = encode_line(text, kind, {"fuzz", 1});
        if (encode_line(decode_line(line.bytes, kind), kind, {"fuzz", 1}).bytes != line.bytes) std::abort();
    } catch (const PackError&) {
    }
    const std::span<const uint8_t> bytes(data + 1, size - 1);
    if (encode_line(decode_line(bytes, kind), kind, {"fuzz", 1}).bytes !=
        std::vector<uint8_t>(bytes.begin(), bytes.end()))
        std::abort();
    try {
        std::vector<CelUse> cels;
        if (data[0] & 0x80)
            encode_article(text, "fuzz", cels);
        else
            parse_menu(text, "fuzz");
    } catch (const PackError&) {
    }
    return 0;
}
