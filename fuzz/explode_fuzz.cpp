// The decoder on any input: it never reads or writes outside its buffers,
// hands full chunks and then exactly one remainder, gives the same result
// however the reads are cut, and what it decodes survives our compressor in
// the same dictionary and literal mode.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "content/dcl.h"

namespace {

struct Decoded {
    zo63::DclResult result;
    std::vector<uint8_t> out;
};

// Decodes with every read after the first cut to at most `piece` bytes.
Decoded decode(zo63::Exploder& exploder, const uint8_t* data, size_t size, size_t piece) {
    Decoded d{};
    size_t position = 0, reads = 0;
    bool ended = false;
    d.result = exploder.explode(
        [&](uint8_t* buffer, size_t count) {
            if (count != zo63::DCL_READ_CHUNK) std::abort();
            const size_t n = std::min({count, reads++ ? piece : count, size - position});
            if (n) std::memcpy(buffer, data + position, n);
            position += n;
            return n;
        },
        [&](const uint8_t* buffer, size_t count) {
            if (ended || count > zo63::DCL_WRITE_CHUNK) std::abort();
            ended = count < zo63::DCL_WRITE_CHUNK;
            d.out.insert(d.out.end(), buffer, buffer + count);
        });
    if (!ended) std::abort();
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zo63::Exploder exploder;
    const Decoded whole = decode(exploder, data, size, zo63::DCL_READ_CHUNK);
    const size_t piece = 1 + (size ? data[size - 1] % 13 : 0);
    const Decoded cut = decode(exploder, data, size, piece);
    if (cut.result != whole.result || cut.out != whole.out) std::abort();
    if (whole.result == zo63::DclResult::ok && whole.out.size() <= 1 << 13) {
        // Recompressed with the stream's own dictionary and literal mode, it decodes back.
        const auto literals = data[0] ? zo63::DclLiterals::coded : zo63::DclLiterals::uncoded;
        const auto packed = zo63::implode(whole.out, data[1], literals);
        std::vector<uint8_t> again;
        if (packed[0] != data[0] || packed[1] != data[1]) std::abort();
        if (zo63::explode_buffer(packed, again) != zo63::DclResult::ok || again != whole.out) std::abort();
    }
    return 0;
}
