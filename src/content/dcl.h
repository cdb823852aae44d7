#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

// The PKWARE DCL implode format: our decompressor ("explode") with the
// library's callback model, and our compressor for the packer.

namespace zo63 {

inline constexpr size_t DCL_READ_CHUNK = 2048;   // bytes asked of the read callback
inline constexpr size_t DCL_WRITE_CHUNK = 4096;  // bytes handed to the sink per full chunk

// Result codes of explode, as the library numbers them.
enum class DclResult : int {
    ok = 0,
    bad_dictionary = 1,    // dictionary byte not 4, 5 or 6
    bad_literal_mode = 2,  // literal-mode byte not 0 or 1
    input_too_short = 3,   // the first read delivered 4 bytes or fewer
    stream_broke_off = 4,  // the input ran out before the end code
    bad_distance = 5,      // a match reaches back before the first byte of output
};

// A short English description of a result, for messages.
const char* dcl_result_text(DclResult result);

// Places up to `count` bytes into `buffer`; returns how many, 0 at the end of the input.
using DclRead = std::function<size_t(uint8_t* buffer, size_t count)>;
// Receives output bytes. From explode: DCL_WRITE_CHUNK bytes per full chunk,
// then always one last call with the remainder (0 to 4,095 bytes), also after
// an error. From implode_stream: pieces of any size.
using DclWrite = std::function<void(const uint8_t* buffer, size_t count)>;

// The decoder with its work area, allocated once and reused for every stream.
class Exploder {
public:
    Exploder();
    ~Exploder();
    Exploder(const Exploder&) = delete;
    Exploder& operator=(const Exploder&) = delete;

    DclResult explode(const DclRead& read, const DclWrite& write);

private:
    struct WorkArea;
    std::unique_ptr<WorkArea> work_;
};

// Decodes a whole stream held in memory (tools and tests).
DclResult explode_buffer(std::span<const uint8_t> packed, std::vector<uint8_t>& out);

// How literals are sent: the stream header's first byte.
enum class DclLiterals : uint8_t {
    uncoded = 0,  // 8 bits each
    coded = 1,    // the fixed literal code, short codes for text
};

// Compresses everything `read` delivers and hands the stream to `write` in
// pieces as it is made; memory stays bounded (the dictionary window and one
// block of input) however long the input is. dictionary_bits 4, 5 or 6 is
// the 1, 2 or 4 KB dictionary (header byte 4..6).
void implode_stream(const DclRead& read, const DclWrite& write, unsigned dictionary_bits = 6,
                    DclLiterals literals = DclLiterals::uncoded);

// Compresses with uncoded literals and the 4 KB dictionary (header bytes 0, 6).
std::vector<uint8_t> implode(std::span<const uint8_t> data);
// The same with a chosen dictionary and literal mode; the stream equals implode_stream's.
std::vector<uint8_t> implode(std::span<const uint8_t> data, unsigned dictionary_bits,
                             DclLiterals literals = DclLiterals::uncoded);

}  // namespace zo63
