// Our compressor for the DCL implode format, in either literal mode and with
// any of the three dictionaries.
//
// Matches are found with hash chains over the whole dictionary window (the
// nearest earlier pair for length 2, whose distance may not exceed 256). Since
// the format's codes are fixed, the bit cost of every literal and match is
// known exactly, and each block of input is parsed as a shortest path over its
// positions: every length a position can match is tried, at the nearest
// distance giving it, which is the cheapest. Only a match of the longest
// length the format has is taken at once, which keeps long runs fast.
//
// Inside a run of one byte value the previous byte gives every length up to
// the run's end at distance 1; a match further back can only be longer when
// its run ends at the same place. So positions of runs are also chained by
// (byte, run length), and inside a run only that short chain is walked.
//
// The input streams through a buffer holding the window before the block, the
// block and a few bytes after it, so memory stays bounded whatever the size.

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

constexpr size_t RING = 2 * MAX_DISTANCE;  // chain links kept for the largest window
constexpr unsigned HASH_BITS = 15;
constexpr unsigned RUN_HASH_BITS = 13;
constexpr size_t MIN_RUN = 3;              // runs this long go into the run chains
constexpr size_t BLOCK = size_t{1} << 18;  // positions per shortest-path pass
constexpr size_t LOOKAHEAD = 8;            // bytes read past a block for the hashes at its end
constexpr size_t BUFFER_SIZE = MAX_DISTANCE + BLOCK + LOOKAHEAD;
constexpr size_t OUT_FLUSH = size_t{1} << 16;  // compressed bytes gathered before the sink sees them
constexpr uint32_t UNREACHED = std::numeric_limits<uint32_t>::max();
constexpr int64_t NONE = -1;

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

// Positions are counted from the start of the input; the buffer holds the
// bytes from `base_` to `end_`.
class Imploder {
public:
    Imploder(unsigned dictionary_bits, DclLiterals literals)
        : dict_bits_(dictionary_bits),
          window_(size_t{64} << dictionary_bits),
          literals_(literals),
          buffer_(BUFFER_SIZE),
          writer_(out_) {
        head_.fill(NONE);
        last_pair_.fill(NONE);
        prev_.fill(NONE);
        run_head_.fill(NONE);
        run_prev_.fill(NONE);
        for (int b = 0; b < 256; ++b)
            literal_bits_[b] = literals == DclLiterals::coded ? 1 + LITERAL_CODES[b].length : 9;
    }

    void run(const DclRead& read, const DclWrite& write);

private:
    uint8_t at(size_t i) const { return buffer_[i - base_]; }
    const uint8_t* ptr(size_t i) const { return buffer_.data() + (i - base_); }
    void fill(const DclRead& read, size_t begin);
    void slide(size_t begin);
    size_t find_matches(size_t i, size_t max_length, size_t run);
    size_t walk(int64_t candidate, const std::array<int64_t, RING>& links, size_t i, size_t best,
                size_t max_length);
    size_t run_length(size_t i);
    void insert(size_t i, size_t run);
    size_t match_length(size_t a, size_t b, size_t max_length) const;
    void parse_block(size_t begin, size_t end);
    size_t expand(size_t k, size_t i, size_t max_length);
    void write_path(size_t begin, size_t n);
    void relax(size_t from, size_t to, uint32_t cost, uint16_t length, uint16_t distance);
    void emit(size_t i, size_t length, size_t distance);

    uint32_t hash3(size_t i) const {
        const uint32_t v = at(i) | at(i + 1) << 8 | at(i + 2) << 16;
        return (v * 2654435761u) >> (32 - HASH_BITS);
    }
    uint32_t pair(size_t i) const { return at(i) | at(i + 1) << 8; }
    uint32_t run_key(size_t i, size_t run) const {
        const uint32_t v = at(i) << 10 | static_cast<uint32_t>(std::min<size_t>(run, MAX_MATCH + 1));
        return (v * 2654435761u) >> (32 - RUN_HASH_BITS);
    }
    uint32_t distance_bits(int length, size_t distance) const {
        const unsigned low = length == 2 ? 2 : dict_bits_;
        return DISTANCE_CODES[(distance - 1) >> low].length + low;
    }

    unsigned dict_bits_;
    size_t window_;
    DclLiterals literals_;
    std::array<uint8_t, 256> literal_bits_{};
    std::vector<uint8_t> buffer_;
    size_t base_ = 0;  // input position of buffer_[0]
    size_t end_ = 0;   // input position one past the last byte read
    bool input_ended_ = false;
    std::array<int64_t, size_t{1} << HASH_BITS> head_{};
    std::array<int64_t, 65536> last_pair_{};
    std::array<int64_t, RING> prev_{};
    std::array<int64_t, size_t{1} << RUN_HASH_BITS> run_head_{};
    std::array<int64_t, RING> run_prev_{};
    size_t run_begin_ = 0, run_end_ = 0;  // the run last measured
    std::vector<Match> found_;            // matches of growing length at one position
    std::vector<uint32_t> cost_;          // bits to reach each position of the block
    std::vector<Match> step_;             // the last step of the cheapest way there
    std::vector<Match> path_;
    std::vector<uint8_t> out_;  // compressed bytes not yet handed on
    BitWriter writer_;
};

// Reads until the block from `begin` and the bytes after it are there, or the input ends.
void Imploder::fill(const DclRead& read, size_t begin) {
    const size_t want = begin + BLOCK + LOOKAHEAD;
    while (!input_ended_ && end_ < want) {
        const size_t room = BUFFER_SIZE - (end_ - base_);
        const size_t got = std::min(read(buffer_.data() + (end_ - base_), std::min(room, want - end_)), room);
        if (got == 0) input_ended_ = true;
        end_ += got;
    }
}

// Keeps only the window before `begin` and what was read past it.
void Imploder::slide(size_t begin) {
    const size_t keep_from = begin - std::min(begin - base_, window_);
    std::memmove(buffer_.data(), ptr(keep_from), end_ - keep_from);
    base_ = keep_from;
}

size_t Imploder::match_length(size_t a, size_t b, size_t max_length) const {
    const uint8_t* p = ptr(a);
    const uint8_t* q = ptr(b);
    size_t n = 0;
    while (n + 8 <= max_length) {
        const uint64_t diff = load64(p + n) ^ load64(q + n);
        if (diff) return n + (std::countr_zero(diff) >> 3);
        n += 8;
    }
    while (n < max_length && p[n] == q[n]) ++n;
    return n;
}

// Equal bytes from i on (counted within what has been read).
size_t Imploder::run_length(size_t i) {
    if (i < run_begin_ || i >= run_end_) {
        run_begin_ = i;
        run_end_ = i + 1 + match_length(i, i + 1, end_ - i - 1);
    }
    return run_end_ - i;
}

void Imploder::insert(size_t i, size_t run) {
    if (i + 1 < end_) last_pair_[pair(i)] = static_cast<int64_t>(i);
    if (i + 2 >= end_) return;
    const uint32_t h = hash3(i);
    prev_[i % RING] = head_[h];
    head_[h] = static_cast<int64_t>(i);
    if (run < MIN_RUN) return;
    const uint32_t r = run_key(i, run);
    run_prev_[i % RING] = run_head_[r];
    run_head_[r] = static_cast<int64_t>(i);
}

// Collects the nearest match of each new best length (3 or more) at position
// i, walking the whole window: a match further back is only worth having when
// it is longer than every nearer one.
size_t Imploder::find_matches(size_t i, size_t max_length, size_t run) {
    found_.clear();
    if (max_length < 3) return 0;
    if (run >= MIN_RUN && i > 0 && at(i - 1) == at(i)) {
        const size_t length = std::min(run, max_length);
        found_.push_back({static_cast<uint16_t>(length), 1});
        if (length == max_length) return length;
        return walk(run_head_[run_key(i, run)], run_prev_, i, length, max_length);
    }
    const size_t best = walk(head_[hash3(i)], prev_, i, 2, max_length);
    return found_.empty() ? 0 : best;
}

// Follows one chain from `candidate` while it stays in the window, adding
// each match longer than `best`; returns the longest.
size_t Imploder::walk(int64_t candidate, const std::array<int64_t, RING>& links, size_t i, size_t best,
                      size_t max_length) {
    while (candidate >= 0) {
        const size_t c = static_cast<size_t>(candidate);
        const size_t distance = i - c;
        if (distance > window_) break;
        if (at(c + best) == at(i + best)) {
            const size_t length = match_length(c, i, max_length);
            if (length > best) {
                best = length;
                found_.push_back({static_cast<uint16_t>(length), static_cast<uint16_t>(distance)});
                if (length == max_length) break;
            }
        }
        candidate = links[c % RING];
    }
    return best;
}

void Imploder::relax(size_t from, size_t to, uint32_t cost, uint16_t length, uint16_t distance) {
    const uint32_t total = cost_[from] + cost;
    if (total < cost_[to]) {
        cost_[to] = total;
        step_[to] = {length, distance};
    }
}

// Finds the cheapest parse of [begin, end) and writes it.
void Imploder::parse_block(size_t begin, size_t end) {
    const size_t n = end - begin;
    cost_.assign(n + 1, UNREACHED);
    step_.assign(n + 1, Match{1, 0});
    cost_[0] = 0;
    size_t skip_until = 0;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = begin + k;
        if (k < skip_until) {
            insert(i, run_length(i));
            continue;
        }
        const size_t best = expand(k, i, std::min<size_t>(MAX_MATCH, n - k));
        if (best == static_cast<size_t>(MAX_MATCH)) skip_until = k + best;
    }
    write_path(begin, n);
}

// Relaxes every step out of block position k (input position i); returns the longest match.
size_t Imploder::expand(size_t k, size_t i, size_t max_length) {
    relax(k, k + 1, literal_bits_[at(i)], 1, 0);
    if (max_length >= 2 && last_pair_[pair(i)] >= 0) {
        const size_t distance = i - static_cast<size_t>(last_pair_[pair(i)]);
        if (distance <= MAX_LEN2_DISTANCE)
            relax(k, k + 2, LENGTHS.bits[2] + distance_bits(2, distance), 2, static_cast<uint16_t>(distance));
    }
    const size_t run = run_length(i);
    const size_t best = find_matches(i, max_length, run);
    insert(i, run);
    size_t length = 3;
    // The cost to here is read once: the stores below could alias it for the compiler.
    const uint32_t here = cost_[k];
    uint32_t* const cost = cost_.data() + k;
    Match* const step = step_.data() + k;
    for (const Match& m : found_) {
        const uint32_t base = here + distance_bits(3, m.distance);
        for (; length <= m.length; ++length) {
            const uint32_t total = base + LENGTHS.bits[length];
            if (total < cost[length]) {
                cost[length] = total;
                step[length] = {static_cast<uint16_t>(length), m.distance};
            }
        }
    }
    return best;
}

// Follows the cheapest steps back from the block's end and writes them in order.
void Imploder::write_path(size_t begin, size_t n) {
    path_.clear();
    for (size_t k = n; k > 0; k -= step_[k].length) path_.push_back(step_[k]);
    size_t i = begin;
    for (auto it = path_.rbegin(); it != path_.rend(); ++it) {
        emit(i, it->length, it->distance);
        i += it->length;
    }
}

void Imploder::emit(size_t i, size_t length, size_t distance) {
    if (length == 1) {
        const uint8_t b = at(i);
        if (literals_ == DclLiterals::coded)
            writer_.put(static_cast<uint32_t>(LITERAL_CODES[b].bits) << 1, 1 + LITERAL_CODES[b].length);
        else
            writer_.put(static_cast<uint32_t>(b) << 1, 9);
        return;
    }
    const int s = LENGTHS.symbol[length];
    writer_.put(1, 1);
    writer_.put(LENGTH_CODES[s].bits, LENGTH_CODES[s].length);
    writer_.put(static_cast<uint32_t>(length - LENGTH_BASE[s]), LENGTH_EXTRA[s]);
    const unsigned low = length == 2 ? 2 : dict_bits_;
    const size_t d = distance - 1;
    writer_.put(DISTANCE_CODES[d >> low].bits, DISTANCE_CODES[d >> low].length);
    writer_.put(static_cast<uint32_t>(d & ((1u << low) - 1)), low);
}

void Imploder::run(const DclRead& read, const DclWrite& write) {
    out_.reserve(OUT_FLUSH + BLOCK * 2);
    out_.push_back(static_cast<uint8_t>(literals_));
    out_.push_back(static_cast<uint8_t>(dict_bits_));
    found_.reserve(64);
    for (size_t begin = 0;;) {
        fill(read, begin);
        const size_t end = std::min(end_, begin + BLOCK);
        if (end == begin) break;
        parse_block(begin, end);
        if (out_.size() >= OUT_FLUSH) {
            write(out_.data(), out_.size());
            out_.clear();
        }
        begin = end;
        slide(begin);
    }
    const int s = LENGTHS.symbol[END_LENGTH];
    writer_.put(1, 1);
    writer_.put(LENGTH_CODES[s].bits, LENGTH_CODES[s].length);
    writer_.put(END_LENGTH - LENGTH_BASE[s], LENGTH_EXTRA[s]);
    writer_.finish();
    write(out_.data(), out_.size());
}

}  // namespace

void implode_stream(const DclRead& read, const DclWrite& write, unsigned dictionary_bits,
                    DclLiterals literals) {
    auto imploder = std::make_unique<Imploder>(std::clamp(dictionary_bits, 4u, 6u), literals);
    imploder->run(read, write);
}

std::vector<uint8_t> implode(std::span<const uint8_t> data) {
    return implode(data, 6);
}

std::vector<uint8_t> implode(std::span<const uint8_t> data, unsigned dictionary_bits, DclLiterals literals) {
    std::vector<uint8_t> out;
    out.reserve(data.size() * 9 / 8 + 8);
    size_t position = 0;
    implode_stream(
        [&](uint8_t* buffer, size_t count) {
            const size_t n = std::min(count, data.size() - position);
            if (n) std::memcpy(buffer, data.data() + position, n);
            position += n;
            return n;
        },
        [&](const uint8_t* bytes, size_t count) { out.insert(out.end(), bytes, bytes + count); },
        dictionary_bits, literals);
    return out;
}

}  // namespace zo63
