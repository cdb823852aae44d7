/*
 * Reads PNG bytes from memory into a PngImage and writes 8-bit palette PNGs into a byte vector,
 * both through libpng. libpng reports errors by calling on_error, which copies the message into an
 * ErrorSink and longjmps back to the setjmp in decode or encode. Those functions then return
 * false, and read_png or write_indexed_png throws a PackError with the kept message. ReadState and
 * WriteState free libpng's structures on every way out of decode and encode, including the jump
 * back. The output buffers belong to the calling function's frame, so they do not depend on the
 * jump.
 */
#include "packer/png_io.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "packer/pack_error.h"

namespace zo63 {

namespace {

struct MemoryReader {
    std::span<const uint8_t> bytes;
    size_t pos = 0;
};

void read_from_memory(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // The room left is worked out as size minus pos, which cannot go below zero because pos never
    // passes size. A read past the end becomes a libpng error.
    if (count > source->bytes.size() - source->pos) png_error(png, "file ends early");
    std::memcpy(out, source->bytes.data() + source->pos, count);
    source->pos += count;
}

// libpng reports through longjmp; the message is kept for the PackError.
struct ErrorSink {
    char message[200] = "";
};

void on_error(png_structp png, png_const_charp message) {
    auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
    // snprintf cuts a long message to 199 characters and always ends it with a terminator.
    std::snprintf(sink->message, sizeof sink->message, "%s", message);
    png_longjmp(png, 1);
}

// Warnings are dropped, so only errors stop a read or write.
void on_warning(png_structp, png_const_charp) {}

struct ReadState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // The info structure is passed only when it was created, so a failure right after creating the
    // read struct still frees it.
    ~ReadState() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Normalises every colour type to 8-bit RGBA, or 8-bit indexes for palettes.
void set_transforms(png_structp png, png_infop info, bool indexed) {
    const int type = png_get_color_type(png, info);
    // 16-bit samples are cut to 8 bits for both indexed and true-colour pictures.
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (indexed) {
        // Packing gives each 1-, 2- or 4-bit index a whole byte, so indexes are one byte per
        // pixel.
        png_set_packing(png);
    } else {
        png_set_expand(png);  // low-depth gray and tRNS become full depth and alpha
        if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
        // The filler adds alpha 255 only to pixels without alpha, so every row ends up as 4 bytes
        // per pixel.
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    // This lets png_read_image return an interlaced picture as finished rows.
    png_set_interlace_handling(png);
    // The info is updated so that png_get_rowbytes gives the size after the transforms.
    png_read_update_info(png, info);
}

void read_palette(png_structp png, png_infop info, PngImage& image) {
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    png_bytep alpha = nullptr;
    int alpha_count = 0;
    png_color_16p unused = nullptr;
    // tRNS may hold fewer entries than the palette, and the entries beyond it become opaque (255).
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_get_tRNS(png, info, &alpha, &alpha_count, &unused);
    for (int i = 0; i < count; ++i)
        image.palette.push_back({colours[i].red, colours[i].green, colours[i].blue,
                                 static_cast<uint8_t>(i < alpha_count ? alpha[i] : 255)});
}

// Runs libpng over `bytes`; returns false with `sink.message` set on failure.
// Only plain data lives in this frame across the longjmp.
bool decode(std::span<const uint8_t> bytes, PngImage& image, std::vector<uint8_t>& raw,
            std::vector<png_bytep>& rows, ErrorSink& sink) {
    ReadState state;
    MemoryReader reader{bytes};
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, on_error, on_warning);
    // A libpng structure that cannot be created gives false before any message is kept.
    if (!state.png) return false;
    state.info = png_create_info_struct(state.png);
    if (!state.info) return false;
    // A jump from on_error comes back here as true, and this function returns false.
    if (setjmp(png_jmpbuf(state.png))) return false;
    // A picture wider or taller than PNG_MAX_SIDE fails inside png_read_info.
    png_set_user_limits(state.png, PNG_MAX_SIDE, PNG_MAX_SIDE);
    png_set_read_fn(state.png, &reader, read_from_memory);
    png_read_info(state.png, state.info);
    image.width = static_cast<int>(png_get_image_width(state.png, state.info));
    image.height = static_cast<int>(png_get_image_height(state.png, state.info));
    image.indexed = png_get_color_type(state.png, state.info) == PNG_COLOR_TYPE_PALETTE;
    if (image.indexed) read_palette(state.png, state.info, image);
    set_transforms(state.png, state.info, image.indexed);
    const size_t row_bytes = png_get_rowbytes(state.png, state.info);
    // All rows go into one buffer: width bytes each for indexed pictures and 4 x width for RGBA.
    raw.resize(row_bytes * image.height);
    rows.resize(image.height);
    for (int y = 0; y < image.height; ++y) rows[y] = raw.data() + row_bytes * y;
    png_read_image(state.png, rows.data());
    // Reading the end also checks the chunks after the image data, so a file cut off there still
    // fails.
    png_read_end(state.png, nullptr);
    return true;
}

}  // namespace

PngImage read_png(std::span<const uint8_t> bytes, const std::string& name) {
    // The eight signature bytes are checked first, so non-PNG input fails with a plain message
    // before libpng runs.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) throw PackError(name + ": not a PNG file");
    PngImage image;
    std::vector<uint8_t> raw;
    std::vector<png_bytep> rows;
    ErrorSink sink;
    if (!decode(bytes, image, raw, rows, sink))
        throw PackError(name + ": damaged PNG (" + sink.message + ")");
    const size_t pixels = static_cast<size_t>(image.width) * image.height;
    image.rgba.resize(pixels);
    if (image.indexed) {
        // After packing, the raw rows are the index array, one byte per pixel with no gaps.
        image.indexes = std::move(raw);
        for (size_t i = 0; i < pixels; ++i) {
            const uint8_t index = image.indexes[i];
            // An index past the PLTE entries has no colour, so it is refused rather than read
            // beyond the palette.
            if (index >= image.palette.size())
                throw PackError(name + ": pixel uses palette entry " + std::to_string(index) +
                                " the palette lacks");
            image.rgba[i] = image.palette[index];
        }
    } else {
        for (size_t i = 0; i < pixels; ++i) std::memcpy(image.rgba[i].data(), raw.data() + 4 * i, 4);
    }
    return image;
}

namespace {

void write_to_memory(png_structp png, png_bytep data, png_size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    // Each chunk libpng hands over is appended, so the vector grows to the whole file.
    out->insert(out->end(), data, data + count);
}

// There is nothing to flush, since the output is already in memory.
void flush_memory(png_structp) {}

struct WriteState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteState() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

}  // namespace

namespace {

// Runs libpng's writer over prepared rows; only plain data lives in this frame
// across the longjmp.
bool encode(int width, int height, png_colorp colours, int colour_count, bool transparent_zero,
            png_bytepp rows, std::vector<uint8_t>& out, ErrorSink& sink) {
    WriteState state;
    // This is static so that its address stays valid for libpng until the write ends. One tRNS
    // entry gives index 0 alpha 0 and leaves the other indexes opaque.
    static const png_byte alpha_zero = 0;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, on_error, on_warning);
    if (!state.png) return false;
    state.info = png_create_info_struct(state.png);
    if (!state.info) return false;
    if (setjmp(png_jmpbuf(state.png))) return false;
    png_set_write_fn(state.png, &out, write_to_memory, flush_memory);
    // The picture is written as one byte per index, without interlacing.
    png_set_IHDR(state.png, state.info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(state.png, state.info, colours, colour_count);
    if (transparent_zero) png_set_tRNS(state.png, state.info, &alpha_zero, 1, nullptr);
    png_write_info(state.png, state.info);
    png_write_image(state.png, rows);
    png_write_end(state.png, nullptr);
    return true;
}

}  // namespace

std::vector<uint8_t> write_indexed_png(int width, int height, std::span<const uint8_t> indexes,
                                       std::span<const uint8_t> palette_rgb, bool transparent_zero) {
    if (indexes.size() != static_cast<size_t>(width) * height || palette_rgb.size() < 3 ||
        palette_rgb.size() > 768)
        throw PackError("PNG writer: picture and palette do not fit together");
    // Each group of three bytes becomes one PLTE entry.
    std::vector<png_color> colours(palette_rgb.size() / 3);
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = {palette_rgb[3 * i], palette_rgb[3 * i + 1], palette_rgb[3 * i + 2]};
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(indexes.data()) + static_cast<size_t>(y) * width;
    std::vector<uint8_t> out;
    ErrorSink sink;
    if (!encode(width, height, colours.data(), static_cast<int>(colours.size()), transparent_zero,
                rows.data(), out, sink))
        throw PackError(std::string("PNG writer: ") + sink.message);
    return out;
}

}  // namespace zo63
