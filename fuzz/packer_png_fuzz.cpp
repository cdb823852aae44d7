// The packer's PNG reader and the conversions behind it on any input: a
// picture or a PackError, never a crash.
#include <cstdint>

#include "packer/pictures.h"
#include "packer/png_io.h"
#include "packer/quantise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zo63;
    try {
        const PngImage image = read_png({data, size}, "fuzz.png");
        if (image.rgba.size() > 256 * 256) return 0;
        std::array<uint8_t, 768> palette{};
        for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i % 64);
        png_to_cel(image, palette);
        if (image.rgba.size() <= 64 * 64) to_paletted(image);
    } catch (const PackError&) {
    }
    return 0;
}
