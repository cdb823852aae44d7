/*
 * Parses PC Screen Font files in the PSF1 and PSF2 layouts into a PsfFont. parse_psf dispatches on
 * the magic bytes, and each parser fills the glyph count and dimensions from its header.
 * take_bitmaps then copies all glyph bitmaps, and when the header's flags call for it, the Unicode
 * table after them is read into glyph_of, a map from code point to glyph index. Sequences in the
 * table are skipped, so only single code points get mapped. Malformed or truncated input throws
 * FontError, and glyph and find read the finished font.
 */
#include "fonts/psf.h"

#include <string>

namespace zo63 {

namespace {

constexpr uint8_t PSF1_MAGIC0 = 0x36, PSF1_MAGIC1 = 0x04;
constexpr uint8_t PSF1_MODE512 = 0x01, PSF1_MODEHASTAB = 0x02, PSF1_MODESEQ = 0x04;
constexpr uint16_t PSF1_SEPARATOR = 0xFFFF, PSF1_STARTSEQ = 0xFFFE;
constexpr uint32_t PSF2_MAGIC = 0x864AB572;
constexpr uint32_t PSF2_HAS_UNICODE_TABLE = 0x01;
constexpr uint8_t PSF2_SEPARATOR = 0xFF, PSF2_STARTSEQ = 0xFE;
// Bounds on PSF2 header values, checked before any size is computed from them.
constexpr int MAX_GLYPHS = 65536, MAX_DIMENSION = 64;

uint32_t read_le32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// Copies the glyph bitmaps that start at `at`; returns the offset after them.
size_t take_bitmaps(PsfFont& font, std::span<const uint8_t> bytes, size_t at) {
    // Within those bounds the product is at most 65536 x 64 x 8 = 33554432 bytes; PSF1 gives at
    // most 512 x 255 x 1.
    size_t size = size_t(font.glyph_count) * size_t(font.height) * size_t(font.bytes_per_row);
    // The test subtracts instead of adding at + size, and first rejects a start past the end, such
    // as a PSF2 header_size beyond the file.
    if (at > bytes.size() || bytes.size() - at < size)
        throw FontError("console font truncated: " + std::to_string(bytes.size()) + " bytes, glyphs need " +
                        std::to_string(at + size));
    font.bitmaps.assign(bytes.begin() + at, bytes.begin() + at + size);
    return at + size;
}

void map_code_point(PsfFont& font, char32_t cp, int glyph) {
    font.glyph_of.emplace(cp, glyph);  // the first glyph naming a code point wins
}

// PSF1 table: per glyph, 16-bit code points, sequences after FFFEh, FFFFh ends.
void read_psf1_table(PsfFont& font, std::span<const uint8_t> b, size_t at) {
    for (int g = 0; g < font.glyph_count; ++g) {
        bool in_sequence = false;
        for (;;) {
            // at never exceeds b.size() here, because take_bitmaps returned an in-range offset and
            // each step checks for 2 bytes, so the subtraction cannot wrap.
            if (b.size() - at < 2) throw FontError("console font: Unicode table truncated");
            uint16_t v = uint16_t(b[at] | b[at + 1] << 8);
            at += 2;
            if (v == PSF1_SEPARATOR) break;
            // After FFFEh every value up to the separator belongs to a sequence and is dropped;
            // values before it map to glyph g.
            if (v == PSF1_STARTSEQ)
                in_sequence = true;
            else if (!in_sequence)
                map_code_point(font, v, g);
        }
    }
}

// Decodes one UTF-8 character at `at`; returns its length (0 if malformed).
size_t decode_utf8(std::span<const uint8_t> b, size_t at, char32_t& cp) {
    uint8_t lead = b[at];
    // Lead patterns: 110xxxxx gives 2 bytes, 1110xxxx gives 3, 11110xxx gives 4; continuation
    // bytes and F8h upward give 0.
    size_t len = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // The caller ensures at < b.size(), so at least the lead byte exists.
    if (len == 0 || b.size() - at < len) return 0;
    // 0x7F >> len keeps the lead's payload bits: 5 for len 2, 4 for len 3, 3 for len 4. Example:
    // C5h 90h gives 05h << 6 | 10h = 150h.
    cp = len == 1 ? lead : lead & (0x7F >> len);
    for (size_t i = 1; i < len; ++i) {
        if ((b[at + i] & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (b[at + i] & 0x3F);
    }
    return len;
}

// PSF2 table: per glyph, UTF-8 characters, sequences after FEh, FFh ends.
void read_psf2_table(PsfFont& font, std::span<const uint8_t> b, size_t at) {
    for (int g = 0; g < font.glyph_count; ++g) {
        bool in_sequence = false;
        for (;;) {
            if (at >= b.size()) throw FontError("console font: Unicode table truncated");
            // FFh and FEh are tested before decoding, which would reject them as lead bytes.
            if (b[at] == PSF2_SEPARATOR) {
                ++at;
                break;
            }
            if (b[at] == PSF2_STARTSEQ) {
                ++at;
                in_sequence = true;
                continue;
            }
            char32_t cp = 0;
            size_t len = decode_utf8(b, at, cp);
            if (len == 0) throw FontError("console font: bad UTF-8 in Unicode table");
            if (!in_sequence) map_code_point(font, cp, g);
            at += len;
        }
    }
}

PsfFont parse_psf1(std::span<const uint8_t> b) {
    if (b.size() < 4) throw FontError("console font: PSF1 header truncated");
    PsfFont font;
    uint8_t mode = b[2];
    // Mode bit 0 selects 512 glyphs instead of 256.
    font.glyph_count = (mode & PSF1_MODE512) ? 512 : 256;
    // PSF1 glyphs are always 8 pixels wide with one byte per row, so each glyph is height bytes.
    font.width = 8;
    font.height = b[3];
    font.bytes_per_row = 1;
    if (font.height == 0) throw FontError("console font: glyph height 0");
    size_t at = take_bitmaps(font, b, 4);
    // Either the table flag or the sequence flag means a Unicode table follows the bitmaps.
    if (mode & (PSF1_MODEHASTAB | PSF1_MODESEQ)) read_psf1_table(font, b, at);
    return font;
}

PsfFont parse_psf2(std::span<const uint8_t> b) {
    if (b.size() < 32) throw FontError("console font: PSF2 header truncated");
    uint32_t header_size = read_le32(b, 8), flags = read_le32(b, 12);
    uint32_t count = read_le32(b, 16), glyph_size = read_le32(b, 20);
    uint32_t height = read_le32(b, 24), width = read_le32(b, 28);
    // header_size is also where the bitmaps start, so it may exceed 32 but not fall below it.
    if (header_size < 32) throw FontError("console font: PSF2 header size below 32");
    if (count == 0 || count > MAX_GLYPHS || width == 0 || width > MAX_DIMENSION || height == 0 ||
        height > MAX_DIMENSION)
        throw FontError("console font: implausible PSF2 dimensions");
    PsfFont font;
    font.glyph_count = int(count);
    font.width = int(width);
    font.height = int(height);
    // Rows are padded to whole bytes: width 9 gives 2 bytes per row.
    font.bytes_per_row = int((width + 7) / 8);
    // Example: an 8x16 font needs a glyph size of 16 x 1 = 16.
    if (glyph_size != uint32_t(font.height * font.bytes_per_row))
        throw FontError("console font: PSF2 glyph size does not match its dimensions");
    size_t at = take_bitmaps(font, b, header_size);
    if (flags & PSF2_HAS_UNICODE_TABLE) read_psf2_table(font, b, at);
    return font;
}

}  // namespace

std::span<const uint8_t> PsfFont::glyph(int i) const {
    size_t size = size_t(height) * size_t(bytes_per_row);
    // Glyph i starts at i x height x bytes_per_row bytes into bitmaps.
    return std::span<const uint8_t>(bitmaps).subspan(size_t(i) * size, size);
}

int PsfFont::find(char32_t code_point) const {
    auto it = glyph_of.find(code_point);
    // -1 for an unmapped code point, and for any code point when the font had no Unicode table.
    return it == glyph_of.end() ? -1 : it->second;
}

PsfFont parse_psf(std::span<const uint8_t> bytes) {
    // PSF1 is recognised by its 2-byte magic, and PSF2 by a 4-byte little-endian magic word.
    if (bytes.size() >= 2 && bytes[0] == PSF1_MAGIC0 && bytes[1] == PSF1_MAGIC1) return parse_psf1(bytes);
    if (bytes.size() >= 4 && read_le32(bytes, 0) == PSF2_MAGIC) return parse_psf2(bytes);
    throw FontError("not a PSF console font (bad magic)");
}

}  // namespace zo63
