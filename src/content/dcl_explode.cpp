// The decoder of the DCL implode format.
//
// Output goes into one linear buffer: 4 KB of history, then room for several
// 4 KB chunks. Full chunks are handed to the sink straight from the buffer;
// only when the buffer is used up is the last 4 KB moved back to the front.
// Input is read in 2 KB pieces into a buffer followed by zero padding, and the
// bit buffer is refilled 64 bits at a time. Where fewer than 8 unread bytes
// remain and the input has ended, each symbol is checked against the real end
// before it is used, so a stream that breaks off never decodes padding.

#include <algorithm>
#include <bit>
#include <cstring>

#include "content/dcl.h"
#include "content/dcl_codes.h"

namespace zo63 {

namespace {

using namespace dcl;

constexpr size_t HISTORY = 4096;
constexpr size_t OUT_CHUNKS = 14;
constexpr size_t OUT_SLACK = MAX_MATCH + 64;  // a match and its over-copy past the chunk end
constexpr size_t OUT_SIZE = HISTORY + OUT_CHUNKS * DCL_WRITE_CHUNK + OUT_SLACK;
constexpr size_t IN_KEEP = 8;  // unread bytes moved to the front before a read
constexpr size_t IN_PAD = 32;  // zeros behind the input for the 64-bit loads
constexpr size_t IN_SIZE = IN_KEEP + DCL_READ_CHUNK + IN_PAD;
constexpr int MIN_FIRST_READ = 5;  // the library needs more than 4 bytes up front

struct LengthEntry {
    uint16_t base = 0;
    uint8_t code_length = 0;
    uint8_t extra = 0;
    uint8_t low_bits = 0;  // raw low bits of the distance that follows
};

struct CodeEntry {
    uint8_t length = 0;
    uint8_t symbol = 0;
};

// A table indexed by the next `Bits` stream bits, giving the code's symbol and length.
template <unsigned Bits, size_t N>
constexpr std::array<CodeEntry, (1u << Bits)> code_table(const std::array<StreamCode, N>& codes) {
    std::array<CodeEntry, (1u << Bits)> table{};
    for (size_t s = 0; s < N; ++s)
        for (unsigned high = 0; high < (1u << (Bits - codes[s].length)); ++high)
            table[codes[s].bits | (high << codes[s].length)] = {codes[s].length, static_cast<uint8_t>(s)};
    return table;
}

// Length codes for one dictionary size: length 2 carries 2 low distance bits,
// every other length as many as the dictionary has.
constexpr std::array<LengthEntry, 128> length_table(unsigned dict_bits) {
    std::array<LengthEntry, 128> table{};
    const auto codes = code_table<7>(LENGTH_CODES);
    for (size_t i = 0; i < table.size(); ++i) {
        const uint16_t base = LENGTH_BASE[codes[i].symbol];
        table[i] = {base, codes[i].length, LENGTH_EXTRA[codes[i].symbol],
                    static_cast<uint8_t>(base == 2 ? 2 : dict_bits)};
    }
    return table;
}

constexpr std::array<std::array<LengthEntry, 128>, 3> LENGTH_TABLES = {length_table(4), length_table(5),
                                                                       length_table(6)};
constexpr auto DISTANCE_TABLE = code_table<8>(DISTANCE_CODES);
constexpr auto LITERAL_TABLE = code_table<13>(LITERAL_CODES);

// Offsets for copying a match closer than 8 bytes in 8-byte steps: a multiple
// of the distance that is at least 8.
constexpr uint8_t PERIOD_STEP[8] = {0, 8, 8, 9, 8, 10, 12, 14};

inline uint64_t load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}

inline void copy8(uint8_t* to, const uint8_t* from) {
    std::memcpy(to, from, 8);
}
inline void copy16(uint8_t* to, const uint8_t* from) {
    std::memcpy(to, from, 16);
}

// Copies a match; may write up to 15 bytes past its end (the buffer has slack).
inline void copy_match(uint8_t* out, size_t distance, size_t length) {
    uint8_t* const end = out + length;
    const uint8_t* from = out - distance;
    if (distance >= 16) {
        do {
            copy16(out, from);
            out += 16;
            from += 16;
        } while (out < end);
    } else if (distance >= 8) {
        do {
            copy8(out, from);
            out += 8;
            from += 8;
        } while (out < end);
    } else if (distance == 1) {
        const uint64_t pattern = 0x0101010101010101ull * *from;
        do {
            std::memcpy(out, &pattern, 8);
            std::memcpy(out + 8, &pattern, 8);
            out += 16;
        } while (out < end);
    } else {
        for (int i = 0; i < 8; ++i) out[i] = from[i];
        const size_t step = PERIOD_STEP[distance];
        for (out += 8; out < end; out += 8) copy8(out, out - step);
    }
}

// The bit buffer over the input bytes. Kept in a local copy in the decoding
// loops, so that stores of output bytes cannot make the compiler reload it.
struct BitReader {
    uint64_t bits = 0;
    unsigned count = 0;  // valid bits in `bits`
    const uint8_t* in = nullptr;

    // Tops the buffer up to 56..63 bits; reads 8 bytes at `in`.
    void refill() {
        bits |= load64(in) << count;
        in += (63 - count) >> 3;
        count |= 56;
    }
    void drop(unsigned n) {
        bits >>= n;
        count -= n;
    }
};

template <bool Coded>
inline uint8_t* put_literal(BitReader& br, uint8_t* out) {
    if constexpr (Coded) {
        const CodeEntry e = LITERAL_TABLE[(br.bits >> 1) & 0x1FFF];
        *out = e.symbol;
        br.drop(1 + e.length);
    } else {
        *out = static_cast<uint8_t>(br.bits >> 1);
        br.drop(9);
    }
    return out + 1;
}

enum class Step { more, chunk_full, need_input, end, bad_distance, broke_off };

// One decoding of one stream, over the work area's buffers.
class Run {
public:
    Run(uint8_t* out_buffer, uint8_t* in_buffer, const DclRead& read, const DclWrite& write)
        : out_base_(out_buffer), in_base_(in_buffer), read_(read), write_(write) {}

    DclResult decode();

private:
    DclResult start();
    template <bool Coded>
    DclResult body();
    template <bool Coded>
    Step fast_loop();
    template <bool Coded>
    Step checked_step();
    void fill_input();
    void flush_chunk();
    void finish() { write_(chunk_, static_cast<size_t>(out_ - chunk_)); }

    // Stream bits not yet used, counting only real input (negative when padding was used).
    ptrdiff_t real_bits_left() const { return (in_end_ - br_.in) * 8 + static_cast<ptrdiff_t>(br_.count); }

    uint8_t* const out_base_;
    uint8_t* const in_base_;
    const DclRead& read_;
    const DclWrite& write_;

    uint8_t* out_ = nullptr;    // next output byte
    uint8_t* chunk_ = nullptr;  // start of the chunk not yet handed to the sink
    uint8_t* floor_ = nullptr;  // first byte of this stream's output still in the buffer
    BitReader br_;
    const uint8_t* in_end_ = nullptr;
    bool input_ended_ = false;
    unsigned dict_bits_ = 6;
};

DclResult Run::decode() {
    out_ = chunk_ = floor_ = out_base_ + HISTORY;
    std::memset(out_base_, 0, HISTORY);
    const DclResult result = start();
    finish();
    return result;
}

DclResult Run::start() {
    const size_t got = read_(in_base_, DCL_READ_CHUNK);
    const size_t first = std::min(got, DCL_READ_CHUNK);
    const uint8_t* in = in_base_;
    in_end_ = in_base_ + first;
    std::memset(in_base_ + first, 0, IN_PAD);
    const bool short_first = first < MIN_FIRST_READ;
    if (short_first) {
        // Too little for the library. Decode it only when it is a whole stream.
        input_ended_ = true;
        if (first < 2 || in[1] < 4 || in[1] > 6 || in[0] > 1) return DclResult::input_too_short;
    }
    if (in[1] < 4 || in[1] > 6) return DclResult::bad_dictionary;
    if (in[0] > 1) return DclResult::bad_literal_mode;
    dict_bits_ = in[1];
    const bool coded = in[0] == 1;
    br_ = {0, 0, in + 2};
    const DclResult result = coded ? body<true>() : body<false>();
    if (short_first && result != DclResult::ok) {
        out_ = chunk_;  // as the library: nothing of a refused input is delivered
        return DclResult::input_too_short;
    }
    return result;
}

template <bool Coded>
DclResult Run::body() {
    for (;;) {
        if (!input_ended_ && in_end_ - br_.in < static_cast<ptrdiff_t>(IN_KEEP)) fill_input();
        const Step step = in_end_ - br_.in >= 8 ? fast_loop<Coded>() : checked_step<Coded>();
        if (out_ >= chunk_ + DCL_WRITE_CHUNK) flush_chunk();
        switch (step) {
            case Step::end:
                return DclResult::ok;
            case Step::bad_distance:
                return DclResult::bad_distance;
            case Step::broke_off:
                return DclResult::stream_broke_off;
            default:
                break;
        }
    }
}

// Decodes while at least 8 real input bytes remain and the chunk is not full.
template <bool Coded>
Step Run::fast_loop() {
    BitReader br = br_;
    uint8_t* out = out_;
    uint8_t* const limit = chunk_ + DCL_WRITE_CHUNK;
    const uint8_t* const in_limit = in_end_ - 8;
    const uint8_t* const floor = floor_;
    const LengthEntry* const lengths = LENGTH_TABLES[dict_bits_ - 4].data();
    Step step = Step::chunk_full;
    while (out < limit) {
        if (br.in > in_limit) {
            step = Step::need_input;
            break;
        }
        br.refill();
        if (!(br.bits & 1)) {
            // Three literals of at most 14 bits each fit in one refill.
            out = put_literal<Coded>(br, out);
            if (br.bits & 1) continue;
            out = put_literal<Coded>(br, out);
            if (br.bits & 1) continue;
            out = put_literal<Coded>(br, out);
            continue;
        }
        const LengthEntry le = lengths[(br.bits >> 1) & 0x7F];
        unsigned used = 1 + le.code_length;
        const unsigned length = le.base + static_cast<unsigned>((br.bits >> used) & ((1u << le.extra) - 1));
        used += le.extra;
        if (length == END_LENGTH) {
            br.drop(used);
            step = Step::end;
            break;
        }
        const uint64_t rest = br.bits >> used;
        const CodeEntry de = DISTANCE_TABLE[rest & 0xFF];
        const unsigned low = le.low_bits;
        const size_t distance =
            ((static_cast<size_t>(de.symbol) << low) | ((rest >> de.length) & ((1u << low) - 1))) + 1;
        br.drop(used + de.length + low);
        if (distance > static_cast<size_t>(out - floor)) {
            step = Step::bad_distance;
            break;
        }
        copy_match(out, distance, length);
        out += length;
    }
    br_ = br;
    out_ = out;
    return step;
}

// Decodes one symbol near the end of the input, using it only if it is whole.
template <bool Coded>
Step Run::checked_step() {
    br_.refill();
    const ptrdiff_t available = real_bits_left();
    const uint64_t bits = br_.bits;
    if (!(bits & 1)) {
        const unsigned used = Coded ? 1 + LITERAL_TABLE[(bits >> 1) & 0x1FFF].length : 9;
        if (static_cast<ptrdiff_t>(used) > available) return Step::broke_off;
        out_ = put_literal<Coded>(br_, out_);
        return Step::more;
    }
    const LengthEntry le = LENGTH_TABLES[dict_bits_ - 4][(bits >> 1) & 0x7F];
    unsigned used = 1 + le.code_length;
    const unsigned length = le.base + static_cast<unsigned>((bits >> used) & ((1u << le.extra) - 1));
    used += le.extra;
    if (length == END_LENGTH) {
        if (static_cast<ptrdiff_t>(used) > available) return Step::broke_off;
        br_.drop(used);
        return Step::end;
    }
    const uint64_t rest = bits >> used;
    const CodeEntry de = DISTANCE_TABLE[rest & 0xFF];
    const unsigned low = le.low_bits;
    const size_t distance =
        ((static_cast<size_t>(de.symbol) << low) | ((rest >> de.length) & ((1u << low) - 1))) + 1;
    used += de.length + low;
    if (static_cast<ptrdiff_t>(used) > available) return Step::broke_off;
    br_.drop(used);
    if (distance > static_cast<size_t>(out_ - floor_)) return Step::bad_distance;
    copy_match(out_, distance, length);
    out_ += length;
    return Step::more;
}

// Moves the unread bytes to the front and reads until 8 are there or the input ends.
void Run::fill_input() {
    const size_t keep = static_cast<size_t>(in_end_ - br_.in);
    std::memmove(in_base_, br_.in, keep);
    br_.in = in_base_;
    in_end_ = in_base_ + keep;
    while (in_end_ - br_.in < static_cast<ptrdiff_t>(IN_KEEP)) {
        const size_t got = std::min(read_(const_cast<uint8_t*>(in_end_), DCL_READ_CHUNK), DCL_READ_CHUNK);
        if (got == 0) {
            input_ended_ = true;
            break;
        }
        in_end_ += got;
    }
    std::memset(const_cast<uint8_t*>(in_end_), 0, IN_PAD);
}

// Hands a full chunk to the sink; moves the history to the front when the buffer is used up.
void Run::flush_chunk() {
    write_(chunk_, DCL_WRITE_CHUNK);
    chunk_ += DCL_WRITE_CHUNK;
    if (chunk_ + DCL_WRITE_CHUNK + OUT_SLACK <= out_base_ + OUT_SIZE) return;
    uint8_t* const keep = chunk_ - HISTORY;
    const size_t shift = static_cast<size_t>(keep - out_base_);
    std::memmove(out_base_, keep, static_cast<size_t>(out_ - keep));
    out_ -= shift;
    chunk_ -= shift;
    floor_ = out_base_ + (static_cast<size_t>(floor_ - out_base_) > shift ? floor_ - out_base_ - shift : 0);
}

}  // namespace

struct Exploder::WorkArea {
    alignas(64) uint8_t out[OUT_SIZE];
    alignas(64) uint8_t in[IN_SIZE];
};

Exploder::Exploder() : work_(std::make_unique<WorkArea>()) {}
Exploder::~Exploder() = default;

DclResult Exploder::explode(const DclRead& read, const DclWrite& write) {
    Run run(work_->out, work_->in, read, write);
    return run.decode();
}

DclResult explode_buffer(std::span<const uint8_t> packed, std::vector<uint8_t>& out) {
    size_t position = 0;
    const DclRead read = [&](uint8_t* buffer, size_t count) {
        const size_t n = std::min(count, packed.size() - position);
        if (n) std::memcpy(buffer, packed.data() + position, n);
        position += n;
        return n;
    };
    const DclWrite write = [&](const uint8_t* buffer, size_t count) {
        out.insert(out.end(), buffer, buffer + count);
    };
    Exploder exploder;
    return exploder.explode(read, write);
}

const char* dcl_result_text(DclResult result) {
    switch (result) {
        case DclResult::ok:
            return "ok";
        case DclResult::bad_dictionary:
            return "the dictionary byte is not 4, 5 or 6";
        case DclResult::bad_literal_mode:
            return "the literal-mode byte is not 0 or 1";
        case DclResult::input_too_short:
            return "the input is too short for a stream";
        case DclResult::stream_broke_off:
            return "the stream broke off before its end code";
        case DclResult::bad_distance:
            return "a match reaches back before the start of the output";
    }
    return "unknown result";
}

}  // namespace zo63
