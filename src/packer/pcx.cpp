/*
 * Turns a paletted picture into a PCX file and reads one back into width, height, pixels and
 * palette. The 128-byte header holds little-endian words. Each row is run-length coded on its own,
 * and the file ends with 0Ch and 768 palette bytes. decode_pcx checks the header, the palette
 * marker and the size of the data before it allocates anything, then expands the runs into rows
 * stride bytes wide and drops the padding beyond width.
 */
#include "packer/pcx.h"

#include <algorithm>

#include "packer/pack_error.h"

namespace zo63 {

namespace {

// Stores the low byte first, as all PCX header words are little-endian.
void put_word(std::vector<uint8_t>& out, size_t at, int value) {
    out[at] = static_cast<uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

uint16_t word_at(std::span<const uint8_t> in, size_t at) {
    return static_cast<uint16_t>(in[at] | (in[at + 1] << 8));
}

// A run is at most 63 pixels long and never crosses the row's end. For example, 5 5 5 C8h is
// written C3h 05h C1h C8h.
void encode_row(std::span<const uint8_t> row, std::vector<uint8_t>& out) {
    size_t x = 0;
    while (x < row.size()) {
        const uint8_t value = row[x];
        size_t run = 1;
        while (x + run < row.size() && run < 63 && row[x + run] == value) ++run;
        // A lone byte of C0h or more needs a count byte, or the reader would take it for one.
        if (run > 1 || value >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | run));
        out.push_back(value);
        x += run;
    }
}

}  // namespace

std::vector<uint8_t> encode_pcx(const PalettedPicture& picture) {
    std::vector<uint8_t> out(PCX_HEADER_SIZE, 0);
    out[0] = 10;  // manufacturer: ZSoft
    out[1] = 5;   // version with a 256-colour palette
    out[2] = 1;   // run-length coding
    out[3] = 8;   // bits per pixel
    // The window runs from 0,0 (the zeroed bytes 4 to 7) to width-1, height-1.
    put_word(out, 8, picture.width - 1);
    put_word(out, 10, picture.height - 1);
    put_word(out, 12, picture.width);
    put_word(out, 14, picture.height);
    out[65] = 1;  // planes
    put_word(out, 66, picture.width);
    put_word(out, 68, 1);  // palette info: colour
    const std::span<const uint8_t> pixels(picture.pixels);
    for (int y = 0; y < picture.height; ++y)
        encode_row(pixels.subspan(static_cast<size_t>(y) * picture.width, picture.width), out);
    // The palette trails the pixel data, so the reader finds it 769 bytes before the end of the
    // file.
    out.push_back(0x0C);
    out.insert(out.end(), picture.palette.begin(), picture.palette.end());
    return out;
}

uint16_t pcx_resolution_x(std::span<const uint8_t> file) {
    // A file too short to hold the word gives 0.
    return file.size() >= 14 ? word_at(file, 12) : 0;
}

PalettedPicture decode_pcx(std::span<const uint8_t> file, const std::string& name) {
    if (file.size() < PCX_HEADER_SIZE + PCX_PALETTE_SECTION)
        throw PackError(name + ": too short for a PCX file");
    if (file[0] != 10 || file[2] != 1 || file[3] != 8 || file[65] != 1)
        throw PackError(name + ": not a run-length coded 8-bit one-plane PCX file");
    PalettedPicture picture;
    // The window words are unsigned, but the sum is worked out in int. An xmax below xmin
    // therefore gives zero or less, and the next check refuses it.
    picture.width = word_at(file, 8) - word_at(file, 4) + 1;
    picture.height = word_at(file, 10) - word_at(file, 6) + 1;
    const size_t stride = word_at(file, 66);
    if (picture.width <= 0 || picture.height <= 0 || stride < static_cast<size_t>(picture.width))
        throw PackError(name + ": PCX window or bytes per line are unsound");
    // The palette is found from the end of the file, so any bytes between the pixel data and it
    // are ignored.
    const size_t palette_at = file.size() - PCX_PALETTE_SECTION;
    if (file[palette_at] != 0x0C) throw PackError(name + ": PCX palette marker 0Ch missing");
    // This copies exactly 768 bytes, those after the marker.
    std::copy(file.begin() + palette_at + 1, file.end(), picture.palette.begin());
    // Each code byte gives at most 63 pixels: a header that promises more than
    // the data can hold is refused before anything is allocated for it.
    if (stride * picture.height > 63 * (palette_at - PCX_HEADER_SIZE))
        throw PackError(name + ": PCX pixel data ends early");
    // All rows are decoded into one buffer, so a run may go on from one row into the next.
    std::vector<uint8_t> rows(stride * picture.height);
    size_t in = PCX_HEADER_SIZE, filled = 0;
    while (filled < rows.size()) {
        if (in >= palette_at) throw PackError(name + ": PCX pixel data ends early");
        uint8_t value = file[in++];
        size_t count = 1;
        if (value >= 0xC0) {
            // A count byte of C0h, which says zero, is read as one pixel.
            count = std::max<size_t>(value & 0x3F, 1);
            if (in >= palette_at) throw PackError(name + ": PCX pixel data ends early");
            value = file[in++];
        }
        // A run that would pass the last row is cut at the end of the buffer.
        count = std::min(count, rows.size() - filled);
        std::fill_n(rows.begin() + filled, count, value);
        filled += count;
    }
    // Only the first width bytes of each stride-long row are kept.
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(rows.begin() + stride * y, picture.width,
                    picture.pixels.begin() + static_cast<size_t>(y) * picture.width);
    return picture;
}

}  // namespace zo63
