/*
 * Converts decoded PNG sources into the forms the reader uses: PCX screens, CEL and button records
 * in the menu palette, and the planar title. It also makes a cheap check of music modules. The
 * size is checked before conversion, and each bad source throws a PackError that names its file.
 */
#include "packer/pictures.h"

#include <cstring>

#include "packer/cel.h"
#include "packer/pack_error.h"
#include "packer/planar.h"
#include "packer/quantise.h"

namespace zo63 {

namespace {

std::string size_text(const PngImage& image) {
    return std::to_string(image.width) + "x" + std::to_string(image.height);
}

}  // namespace

std::vector<uint8_t> picture_to_pcx(const PngImage& image, const std::string& name, bool allow_low_res) {
    // The exact sizes are the only ones accepted. Anything else, 640x400 for example, is refused.
    const bool full = image.width == 640 && image.height == 480;
    const bool low = image.width == 320 && image.height == 200;
    if (!full && !(low && allow_low_res))
        throw PackError(name + ": picture is " + size_text(image) +
                        (allow_low_res ? ", 640x480 or 320x200 expected" : ", 640x480 expected"));
    return encode_pcx(to_paletted(image));
}

std::array<uint8_t, 768> palette_to_dac(const std::array<uint8_t, 768>& palette8) {
    std::array<uint8_t, 768> dac{};
    // Dropping the two low bits maps 0..255 onto 0..63; for example, 255 becomes 63 and 130
    // becomes 32.
    for (size_t i = 0; i < dac.size(); ++i) dac[i] = palette8[i] >> 2;
    return dac;
}

std::vector<uint8_t> png_to_cel(const PngImage& image, const std::array<uint8_t, 768>& menu_palette) {
    // Indexes 1..255 are open to opaque pixels, and transparent ones (alpha 0, or source index 0)
    // take 0.
    const IndexedImage pixels{image.width, image.height, map_to_palette(image, {menu_palette, 1, 255, true})};
    return encode_cel(pixels, 0, 0, menu_palette);
}

std::vector<uint8_t> png_to_button(const PngImage& image, const ButtonLayout& layout,
                                   const std::array<uint8_t, 768>& menu_palette) {
    // With first 0, an opaque pixel may also take index 0, though transparent pixels still become
    // 0.
    const IndexedImage pixels{image.width, image.height, map_to_palette(image, {menu_palette, 0, 255, true})};
    return encode_cel(pixels, layout.x, BUTTON_Y, menu_palette);
}

std::vector<uint8_t> png_to_title(const PngImage& image, const std::array<uint8_t, 18>& title_palette) {
    if (image.width != TITLE_WIDTH || image.height != TITLE_HEIGHT)
        throw PackError("title.png: picture is " + size_text(image) + ", 640x480 expected");
    // The six title colours are indexes 0..5, and index 0 is an ordinary colour here.
    return encode_planar(map_to_palette(image, {title_palette, 0, 5, false}));
}

void check_module(const std::vector<uint8_t>& module, const std::string& name) {
    // 1084 bytes is the least that holds the four tag bytes at offset 1080.
    if (module.size() < 1084 || std::memcmp(module.data() + 1080, "M.K.", 4) != 0)
        throw PackError(name + ": not a four-channel module (no \"M.K.\" at byte 1080)");
}

}  // namespace zo63
