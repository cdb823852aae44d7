/*
 * Escapes outside bytes for a terminal: printable ASCII is copied, every other byte becomes \xHH,
 * and output stops at the limit.
 */
#include "platform/printable.h"

namespace zo63 {

std::string printable(std::string_view bytes, size_t limit) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = byte >= 0x20 && byte < 0x7F;
        const size_t width = plain ? 1 : 4;
        // A piece is never split, so limit 5 turns "ab\x01" into "ab...".
        if (out.size() + width > limit) return out + "...";
        if (plain) {
            out += c;
        } else {
            out += "\\x";
            out += HEX[byte >> 4];
            out += HEX[byte & 15];
        }
    }
    return out;
}

}  // namespace zo63
