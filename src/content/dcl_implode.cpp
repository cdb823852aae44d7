// Our compressor for the DCL implode format: uncoded literals, by default the
// 4 KB dictionary.
//
// Matches are found with hash chains over the dictionary's window (the nearest earlier
// pair for length 2, whose distance may not exceed 256). Since the format's
// codes are fixed, the bit cost of every literal and match is known exactly,
// and each block of input is parsed as a shortest path over its positions:
// for every length a position can match, the nearest distance is the cheapest.
// Matches of NICE_LENGTH or more are taken at once, which keeps long runs fast.

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "content/dcl.h"
#include "content/dcl_codes.h"

namespace zo63 {

namespace {

using namespace dcl;

constexpr size_t RING = 2 * MAX_DISTANCE;      // chain links kept for the largest window
constexpr unsigned HASH_BITS = 15;
constexpr size_t BLOCK = size_t{1} << 18;      // positions per shortest-path pass
constexpr int NICE_LENGTH = 160;               // a match this long is taken at once
constexpr int MAX_CHAIN = 384;                 // candidates looked at per position
constexpr uint32_t LITERAL_BITS = 9;
constexpr uint32_t UNREACHED = std::numeric_limits<uint32_t>::max();

struct LengthCosts {
    std::array<uint8_t, END_LENGTH + 1> symbol{};
    std::array<uint8_t, END_LENGTH + 1> bits{};  // flag, length code and extra bits
};

constexpr LengthCosts length_costs() {
    LengthCosts t{};
    for (int len = MIN_MATCH; len <= END_LENGTH; ++len) {
        const int s = length_symbol(len);
        t.symbol[len] = static_cast<uint8_t>(s);
        t.bits[len] = static_cast<uint8_t>(1 + LENGTH_CODES[s].length + LENGTH_EXTRA[s]);
    }
    return t;
}

constexpr LengthCosts LENGTHS = length_costs();


inline uint64_t load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}

// Appends bits least significant first.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    void put(uint32_t value, unsigned count) {
        acc_ |= static_cast<uint64_t>(value) << fill_;
        fill_ += count;
        while (fill_ >= 8) {
            out_.push_back(static_cast<uint8_t>(acc_));
            acc_ >>= 8;
            fill_ -= 8;
        }
    }
    void finish() {  // the last partly used byte is completed with zero bits
        if (fill_) out_.push_back(static_cast<uint8_t>(acc_));
        acc_ = 0;
        fill_ = 0;
    }

private:
    std::vector<uint8_t>& out_;
    uint64_t acc_ = 0;
    unsigned fill_ = 0;
};

struct Match {
    uint16_t length;
    uint16_t distance;
};

class Imploder {
public:
    Imploder(std::span<const uint8_t> data, unsigned dictionary_bits)
        : data_(data), dict_bits_(dictionary_bits), window_(size_t{64} << dictionary_bits) {
        head_.fill(-1);
        last_pair_.fill(-1);
        prev_.fill(-1);
    }

    std::vector<uint8_t> run();

private:
    size_t find_matches(size_t i, size_t max_length);
    void insert(size_t i);
    size_t match_length(size_t a, size_t b, size_t max_length) const;
    void parse_block(size_t begin, size_t end, BitWriter& writer);
    size_t expand(size_t k, size_t i, size_t max_length);
    void write_path(size_t begin, size_t n, BitWriter& writer);
    void relax(size_t from, size_t to, uint32_t cost, uint16_t length, uint16_t distance);
    void emit(BitWriter& writer, size_t i, size_t length, size_t distance) const;

    uint32_t hash3(size_t i) const {
        const uint32_t v = data_[i] | data_[i + 1] << 8 | data_[i + 2] << 16;
        return (v * 2654435761u) >> (32 - HASH_BITS);
    }
    uint32_t pair(size_t i) const { return data_[i] | data_[i + 1] << 8; }
    uint32_t distance_bits(int length, size_t distance) const {
        const unsigned low = length == 2 ? 2 : dict_bits_;
        return DISTANCE_CODES[(distance - 1) >> low].length + low;
    }

    std::span<const uint8_t> data_;
    unsigned dict_bits_;
    size_t window_;
    std::array<int32_t, size_t{1} << HASH_BITS> head_{};
    std::array<int32_t, 65536> last_pair_{};
    std::array<int32_t, RING> prev_{};
    std::vector<Match> found_;        // matches of growing length at one position
    std::vector<uint32_t> cost_;      // bits to reach each position of the block
    std::vector<Match> step_;         // the last step of the cheapest way there
};

size_t Imploder::match_length(size_t a, size_t b, size_t max_length) const {
    const uint8_t* p = data_.data() + a;
    const uint8_t* q = data_.data() + b;
    size_t n = 0;
    while (n + 8 <= max_length) {
        const uint64_t diff = load64(p + n) ^ load64(q + n);
        if (diff) return n + (std::countr_zero(diff) >> 3);
        n += 8;
    }
    while (n < max_length && p[n] == q[n]) ++n;
    return n;
}

void Imploder::insert(size_t i) {
    if (i + 1 < data_.size()) last_pair_[pair(i)] = static_cast<int32_t>(i);
    if (i + 2 >= data_.size()) return;
    const uint32_t h = hash3(i);
    prev_[i % RING] = head_[h];
    head_[h] = static_cast<int32_t>(i);
}

// Collects the nearest match of each new best length (3 or more) at position i.
size_t Imploder::find_matches(size_t i, size_t max_length) {
    found_.clear();
    if (max_length < 3) return 0;
    size_t best = 2;
    int32_t candidate = head_[hash3(i)];
    for (int steps = 0; candidate >= 0 && steps < MAX_CHAIN; ++steps) {
        const size_t c = static_cast<size_t>(candidate);
        const size_t distance = i - c;
        if (distance > window_) break;
        if (data_[c + best] == data_[i + best]) {
            const size_t length = match_length(c, i, max_length);
            if (length > best) {
                best = length;
                found_.push_back({static_cast<uint16_t>(length), static_cast<uint16_t>(distance)});
                if (length == max_length) break;
            }
        }
        candidate = prev_[c % RING];
    }
    return found_.empty() ? 0 : best;
}

void Imploder::relax(size_t from, size_t to, uint32_t cost, uint16_t length, uint16_t distance) {
    const uint32_t total = cost_[from] + cost;
    if (total < cost_[to]) {
        cost_[to] = total;
        step_[to] = {length, distance};
    }
}

// Finds the cheapest parse of [begin, end) and writes it.
void Imploder::parse_block(size_t begin, size_t end, BitWriter& writer) {
    const size_t n = end - begin;
    cost_.assign(n + 1, UNREACHED);
    step_.assign(n + 1, Match{1, 0});
    cost_[0] = 0;
    size_t skip_until = 0;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = begin + k;
        if (k < skip_until) {
            insert(i);
            continue;
        }
        const size_t best = expand(k, i, std::min<size_t>(MAX_MATCH, n - k));
        if (best >= static_cast<size_t>(NICE_LENGTH)) skip_until = k + best;
    }
    write_path(begin, n, writer);
}

// Relaxes every step out of block position k (data position i); returns the longest match.
size_t Imploder::expand(size_t k, size_t i, size_t max_length) {
    relax(k, k + 1, LITERAL_BITS, 1, 0);
    if (max_length >= 2 && last_pair_[pair(i)] >= 0) {
        const size_t distance = i - static_cast<size_t>(last_pair_[pair(i)]);
        if (distance <= MAX_LEN2_DISTANCE)
            relax(k, k + 2, LENGTHS.bits[2] + distance_bits(2, distance), 2, static_cast<uint16_t>(distance));
    }
    const size_t best = find_matches(i, max_length);
    insert(i);
    size_t length = 3;
    for (const Match& m : found_) {
        const uint32_t dist_cost = distance_bits(3, m.distance);
        const size_t last = std::min<size_t>(m.length, NICE_LENGTH);
        for (; length <= last; ++length)
            relax(k, k + length, LENGTHS.bits[length] + dist_cost, static_cast<uint16_t>(length), m.distance);
    }
    if (best > static_cast<size_t>(NICE_LENGTH)) {
        const Match& m = found_.back();
        relax(k, k + best, LENGTHS.bits[best] + distance_bits(3, m.distance), m.length, m.distance);
    }
    return best;
}

// Follows the cheapest steps back from the block's end and writes them in order.
void Imploder::write_path(size_t begin, size_t n, BitWriter& writer) {
    std::vector<Match> path;
    for (size_t k = n; k > 0; k -= step_[k].length) path.push_back(step_[k]);
    size_t i = begin;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        emit(writer, i, it->length, it->distance);
        i += it->length;
    }
}

void Imploder::emit(BitWriter& writer, size_t i, size_t length, size_t distance) const {
    if (length == 1) {
        writer.put(static_cast<uint32_t>(data_[i]) << 1, 9);
        return;
    }
    const int s = LENGTHS.symbol[length];
    writer.put(1, 1);
    writer.put(LENGTH_CODES[s].bits, LENGTH_CODES[s].length);
    writer.put(static_cast<uint32_t>(length - LENGTH_BASE[s]), LENGTH_EXTRA[s]);
    const unsigned low = length == 2 ? 2 : dict_bits_;
    const size_t d = distance - 1;
    writer.put(DISTANCE_CODES[d >> low].bits, DISTANCE_CODES[d >> low].length);
    writer.put(static_cast<uint32_t>(d & ((1u << low) - 1)), low);
}

std::vector<uint8_t> Imploder::run() {
    std::vector<uint8_t> out;
    out.reserve(data_.size() * 9 / 8 + 8);
    out.push_back(0);          // literals uncoded
    out.push_back(static_cast<uint8_t>(dict_bits_));
    BitWriter writer(out);
    found_.reserve(64);
    for (size_t begin = 0; begin < data_.size(); begin += BLOCK)
        parse_block(begin, std::min(data_.size(), begin + BLOCK), writer);
    const int s = LENGTHS.symbol[END_LENGTH];
    writer.put(1, 1);
    writer.put(LENGTH_CODES[s].bits, LENGTH_CODES[s].length);
    writer.put(END_LENGTH - LENGTH_BASE[s], LENGTH_EXTRA[s]);
    writer.finish();
    return out;
}

}  // namespace

std::vector<uint8_t> implode(std::span<const uint8_t> data) { return implode(data, 6); }

std::vector<uint8_t> implode(std::span<const uint8_t> data, unsigned dictionary_bits) {
    auto imploder = std::make_unique<Imploder>(data, std::clamp(dictionary_bits, 4u, 6u));
    return imploder->run();
}

}  // namespace zo63
