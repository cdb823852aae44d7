/*
 * Converts frames to and from PNG through libpng. encode_png packs each 0xRRGGBB pixel into 8-bit
 * RGB rows and encodes them in memory; write_png stores those bytes through write_file_atomically.
 * read_png decodes an 8-bit RGB or RGBA file back into a frame, dropping alpha. libpng errors
 * longjmp back to the step that was running, so every failure becomes an empty result or false,
 * with a message in the optional error string.
 */
#include "platform/png_frame.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/atomic_file.h"

namespace zo63 {

namespace {

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

void set_error(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// libpng's errors come back as a false result (with the caller's message), not as text on stderr.
void quiet_error(png_structp png, png_const_charp) {
    // Jumps back to the setjmp of the running step; libpng's error handler must not return.
    png_longjmp(png, 1);
}
void quiet_warning(png_structp, png_const_charp) {}

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    // Output collects in the vector given to png_set_write_fn, so encoding touches no file.
    out->insert(out->end(), data, data + length);
}

void flush_nothing(png_structp) {}

// libpng reports errors by longjmp; everything it touches stays in C types here.
bool encode(std::vector<uint8_t>* out, const Frame& frame, const std::vector<uint8_t>& rgb) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, quiet_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns non-zero when a later libpng call fails; the structs are then freed here
    // before returning false.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, append_bytes, flush_nothing);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y)
        png_write_row(png, rgb.data() + static_cast<size_t>(y) * frame.width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

struct PngHeader {
    png_uint_32 width = 0, height = 0;
    size_t channels = 0;
};

// Each step that may longjmp keeps only trivially destructible locals.
bool read_header(png_structp png, png_infop info, FILE* f, PngHeader& header) {
    // Kept in its own function so the longjmp skips no C++ destructors; a corrupt header ends here
    // as false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, f);
    png_read_info(png, info);
    header.width = png_get_image_width(png, info);
    header.height = png_get_image_height(png, info);
    int type = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) != 8 || (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGBA))
        return false;
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) return false;
    header.channels = type == PNG_COLOR_TYPE_RGBA ? 4 : 3;
    // Each side is capped at 4096, which bounds the pixel buffer at 16M pixels.
    return header.width > 0 && header.height > 0 && header.width <= 4096 && header.height <= 4096;
}

bool read_rows(png_structp png, const PngHeader& header, uint8_t* row, uint32_t* pixels) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (png_uint_32 y = 0; y < header.height; ++y) {
        png_read_row(png, row, nullptr);
        for (png_uint_32 x = 0; x < header.width; ++x) {
            const uint8_t* p = &row[x * header.channels];
            // Any alpha byte is skipped: channels is only the stride, for example 4 for RGBA.
            pixels[static_cast<size_t>(y) * header.width + x] =
                uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
        }
    }
    return true;
}

bool decode(FILE* f, Frame& frame) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, quiet_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    PngHeader header;
    bool ok = info && read_header(png, info, f, header);
    if (ok) {
        std::vector<uint8_t> row(header.width * header.channels);
        frame.width = static_cast<int>(header.width);
        frame.height = static_cast<int>(header.height);
        // The frame is sized before the rows are read. If a row read fails, false is returned and
        // read_png discards the frame.
        frame.pixels.assign(static_cast<size_t>(header.width) * header.height, 0);
        ok = read_rows(png, header, row.data(), frame.pixels.data());
    }
    // Runs on both paths, freeing whatever structs were created.
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

}  // namespace

std::optional<std::vector<uint8_t>> encode_png(const Frame& frame, std::string* error) {
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() != static_cast<size_t>(frame.width) * frame.height) {
        set_error(error, "no picture to write");
        return std::nullopt;
    }
    std::vector<uint8_t> rgb(frame.pixels.size() * 3);
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
        // The top byte of each pixel is ignored: 0x00FF8040 becomes the bytes FF, 80, 40.
        rgb[i * 3] = static_cast<uint8_t>(frame.pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(frame.pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(frame.pixels[i]);
    }
    std::vector<uint8_t> out;
    if (!encode(&out, frame, rgb)) {
        set_error(error, "cannot encode the picture");
        return std::nullopt;
    }
    return out;
}

bool write_png(const std::filesystem::path& path, const Frame& frame, std::string* error) {
    const auto bytes = encode_png(frame, error);
    if (!bytes) return false;
    std::string reason;
    if (write_file_atomically(path, *bytes, &reason)) return true;
    set_error(error, "cannot write " + path.string() + ": " + reason);
    return false;
}

std::optional<Frame> read_png(const std::filesystem::path& path, std::string* error) {
    // FileCloser closes the file on every return.
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        set_error(error, "cannot open " + path.string());
        return std::nullopt;
    }
    Frame frame;
    if (!decode(f.get(), frame)) {
        set_error(error, path.string() + " is not an 8-bit RGB PNG");
        return std::nullopt;
    }
    return frame;
}

}  // namespace zo63
