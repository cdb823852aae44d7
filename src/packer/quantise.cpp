/*
 * Gives pictures palette indexes in two ways. map_to_palette maps onto a fixed palette of 6-bit
 * DAC values: it keeps source indexes whose colour already matches and finds the nearest entry for
 * all other pixels, remembering each answer per colour. to_paletted gives a picture its own
 * palette of at most 256 colours. It takes an indexed source as it is, then tries the exact
 * colours, and only when there are more than 256 of those does it quantise with libimagequant.
 */
#include "packer/quantise.h"

#include <libimagequant.h>

#include <limits>
#include <map>
#include <memory>

#include "packer/pack_error.h"

namespace zo63 {

namespace {

uint32_t key_of(const Rgba& c) {
    // Red, green and blue are packed into 24 bits, and alpha is left out; for example, (1, 2, 3)
    // gives 010203h.
    return (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
}

// The distance is the sum of squared differences from each entry widened to 8 bits. Because a tie
// does not replace the best, the lowest index wins.
int nearest(const Rgba& colour, const TargetPalette& target) {
    int best = target.first;
    long best_distance = std::numeric_limits<long>::max();
    for (int i = target.first; i <= target.last; ++i) {
        long distance = 0;
        for (int c = 0; c < 3; ++c) {
            const long d = long{colour[c]} - widen_dac(target.dac[3 * i + c]);
            distance += d * d;
        }
        if (distance < best_distance) best = i, best_distance = distance;
    }
    return best;
}

bool keeps_index(const PngImage& image, uint8_t index, const TargetPalette& target) {
    if (index < target.first || index > target.last) return false;
    const Rgba& source = image.palette[index];
    // A source entry matches when its 8-bit values reduced to 6 bits equal the DAC entry; for
    // example, 252 to 255 all match 63.
    for (int c = 0; c < 3; ++c)
        if ((source[c] >> 2) != target.dac[3 * index + c]) return false;
    return true;
}

PalettedPicture exact_colours(const PngImage& image, bool& fits) {
    PalettedPicture picture{image.width, image.height, {}, {}};
    std::map<uint32_t, uint8_t> index_of;
    picture.pixels.reserve(image.rgba.size());
    for (const Rgba& c : image.rgba) {
        // The new colour's index is the map size before the insert, so indexes are handed out 0,
        // 1, 2 in the order the colours first appear.
        auto [it, added] = index_of.emplace(key_of(c), static_cast<uint8_t>(index_of.size()));
        if (added) {
            // A 257th distinct colour stops the search, and the caller throws away the partial
            // picture.
            if (index_of.size() > 256) return fits = false, picture;
            for (int k = 0; k < 3; ++k) picture.palette[3 * it->second + k] = c[k];
        }
        picture.pixels.push_back(it->second);
    }
    fits = true;
    return picture;
}

struct LiqFree {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_image* p) const { liq_image_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

PalettedPicture quantised(const PngImage& image) {
    std::unique_ptr<liq_attr, LiqFree> attr(liq_attr_create());
    if (!attr) throw PackError("colour quantisation failed");
    std::vector<Rgba> opaque(image.rgba);
    // Alpha is set to 255 so that the quantiser treats every pixel as opaque.
    for (Rgba& c : opaque) c[3] = 255;
    std::unique_ptr<liq_image, LiqFree> input(
        liq_image_create_rgba(attr.get(), opaque.data(), image.width, image.height, 0));
    liq_result* raw = nullptr;
    if (!input || liq_image_quantize(input.get(), attr.get(), &raw) != LIQ_OK)
        throw PackError("colour quantisation failed");
    std::unique_ptr<liq_result, LiqFree> result(raw);
    // A level of 1.0 is full dithering while the picture is remapped.
    liq_set_dithering_level(result.get(), 1.0f);
    PalettedPicture picture{image.width, image.height, std::vector<uint8_t>(opaque.size()), {}};
    if (liq_write_remapped_image(result.get(), input.get(), picture.pixels.data(), picture.pixels.size()) !=
        LIQ_OK)
        throw PackError("colour quantisation failed");
    const liq_palette* palette = liq_get_palette(result.get());
    // Palette entries beyond the quantiser's count stay zero.
    for (unsigned i = 0; i < palette->count; ++i) {
        picture.palette[3 * i] = palette->entries[i].r;
        picture.palette[3 * i + 1] = palette->entries[i].g;
        picture.palette[3 * i + 2] = palette->entries[i].b;
    }
    return picture;
}

}  // namespace

std::vector<uint8_t> map_to_palette(const PngImage& image, const TargetPalette& target) {
    std::vector<uint8_t> out(image.rgba.size());
    // Colours are remembered per call, so the nearest entry is searched only once for each
    // distinct colour.
    std::map<uint32_t, uint8_t> memo;
    for (size_t i = 0; i < out.size(); ++i) {
        const Rgba& c = image.rgba[i];
        const bool index_zero = image.indexed && image.indexes[i] == 0;
        // Transparency comes first, so a transparent pixel becomes 0 even when its index could be
        // kept.
        if (target.zero_transparent && (c[3] == 0 || index_zero)) {
            out[i] = 0;
        } else if (image.indexed && keeps_index(image, image.indexes[i], target)) {
            out[i] = image.indexes[i];
        } else {
            auto it = memo.find(key_of(c));
            // A colour met for the first time is searched and remembered; after that its index is
            // taken from the memo.
            if (it == memo.end())
                it = memo.emplace(key_of(c), static_cast<uint8_t>(nearest(c, target))).first;
            out[i] = it->second;
        }
    }
    return out;
}

PalettedPicture to_paletted(const PngImage& image) {
    if (image.indexed) {
        // The source's indexes and colours are copied as they are; alpha is dropped and unused
        // palette entries stay zero.
        PalettedPicture picture{image.width, image.height, image.indexes, {}};
        for (size_t i = 0; i < image.palette.size(); ++i)
            for (int c = 0; c < 3; ++c) picture.palette[3 * i + c] = image.palette[i][c];
        return picture;
    }
    bool fits = false;
    PalettedPicture picture = exact_colours(image, fits);
    return fits ? picture : quantised(image);
}

}  // namespace zo63
