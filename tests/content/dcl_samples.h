#pragma once

// Deterministic data of the kinds the archive holds, for the codec's tests
// and benchmarks: article text, PCX picture data, 8-bit samples, bit planes.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace zo63::dcl_samples {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<uint32_t>(state_ >> 16);
    }
    uint32_t below(uint32_t n) { return next() % n; }

private:
    uint64_t state_;
};

inline std::vector<uint8_t> random_bytes(size_t n, uint64_t seed = 1) {
    Rng rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = static_cast<uint8_t>(rng.next());
    return v;
}

// Random bytes where every 21 bytes start with a run of 7 equal ones: of one
// byte value throughout (`value`), or of a random value per run (no `value`).
inline std::vector<uint8_t> short_runs(size_t n, int value = -1, uint64_t seed = 3) {
    Rng rng(seed);
    std::vector<uint8_t> v(n);
    uint8_t run = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i % 21 == 0) run = value >= 0 ? static_cast<uint8_t>(value) : static_cast<uint8_t>(rng.next());
        v[i] = i % 21 < 7 ? run : static_cast<uint8_t>(rng.next());
    }
    return v;
}

// A long periodic pattern whose phase shifts every 517 bytes: (i*31 + i/517) & 255.
inline std::vector<uint8_t> shifting_pattern(size_t n) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>((i * 31 + i / 517) & 255);
    return v;
}

inline std::vector<uint8_t> runs(size_t n, uint64_t seed = 2) {
    Rng rng(seed);
    std::vector<uint8_t> v;
    while (v.size() < n)
        v.insert(v.end(), std::min<size_t>(1 + rng.below(900), n - v.size()),
                 static_cast<uint8_t>(rng.next()));
    return v;
}

// Article-like text: words of a small vocabulary, CR LF line ends, a 0x1A at the end.
inline std::vector<uint8_t> text(size_t n, uint64_t seed = 3) {
    static const char* const words[] = {
        "a",          "az",   "es",      "hogy",      "nem",      "is",        "egy",     "meg",
        "de",         "van",  "mint",    "csak",      "program",  "lemez",     "magazin", "szerkeszto",
        "olvaso",     "gep",  "jatek",   "zene",      "kep",      "cikk",      "uj",      "szam",
        "DOS",        "VGA",  "memoria", "billentyu", "kepernyo", "Commodore", "Amiga",   "PC",
        "hangkartya", "demo", "verseny", "level",     "rovat"};
    constexpr size_t word_count = sizeof(words) / sizeof(words[0]);
    Rng rng(seed);
    std::vector<uint8_t> v;
    size_t column = 0;
    while (v.size() + 2 < n) {
        const uint32_t r = rng.below(word_count * word_count);
        const std::string word = words[static_cast<size_t>(std::sqrt(static_cast<double>(r)))];
        if (column + word.size() > 72) {
            v.push_back('\r');
            v.push_back('\n');
            column = 0;
        } else if (column) {
            v.push_back(rng.below(12) ? ' ' : ',');
            ++column;
        }
        v.insert(v.end(), word.begin(), word.end());
        column += word.size();
    }
    v.resize(n ? n - 1 : 0);
    if (n) v.push_back(0x1A);
    return v;
}

// The run-length coded rows of a 640-wide 256-colour picture in PCX style.
inline std::vector<uint8_t> pcx(size_t n, uint64_t seed = 4) {
    Rng rng(seed);
    std::vector<uint8_t> v(128, 0);
    v[0] = 10;
    v[1] = 5;
    v[2] = 1;
    v[3] = 8;
    for (int y = 0; v.size() < n; ++y) {
        std::vector<uint8_t> row(640);
        for (int x = 0; x < 640; ++x) {
            const int band = ((x / 40) + (y / 30)) & 7;
            const int shade = (x + y) / 12 % 16;
            row[static_cast<size_t>(x)] =
                static_cast<uint8_t>(band * 16 + (x % 97 < 48 ? shade : 15 - shade));
            if (rng.below(8) == 0) row[static_cast<size_t>(x)] ^= static_cast<uint8_t>(rng.below(4));
        }
        for (size_t x = 0; x < row.size();) {
            size_t count = 1;
            while (x + count < row.size() && row[x + count] == row[x] && count < 63) ++count;
            if (count > 1 || row[x] >= 0xC0) v.push_back(static_cast<uint8_t>(0xC0 | count));
            v.push_back(row[x]);
            x += count;
        }
    }
    v.resize(n);
    return v;
}

// 8-bit signed instrument samples: decaying tones with a little noise.
inline std::vector<uint8_t> samples(size_t n, uint64_t seed = 5) {
    Rng rng(seed);
    std::vector<uint8_t> v(n);
    double phase = 0, step = 0.05, amplitude = 100;
    for (size_t i = 0; i < n; ++i) {
        if (i % 6000 == 0) {
            step = 0.02 + rng.below(100) / 800.0;
            amplitude = 60 + rng.below(60);
        }
        phase += step;
        amplitude *= 0.9997;
        const double s = amplitude * std::sin(phase) + amplitude * 0.3 * std::sin(phase * 2.01);
        v[i] = static_cast<uint8_t>(static_cast<int8_t>(std::lround(s) + static_cast<int>(rng.below(3)) - 1));
    }
    return v;
}

// The four bit planes of a 640x480 16-colour picture of large shapes.
inline std::vector<uint8_t> planar(size_t n, uint64_t seed = 6) {
    Rng rng(seed);
    std::vector<uint8_t> pixels(640 * 480);
    for (int shape = 0; shape < 40; ++shape) {
        const int x0 = static_cast<int>(rng.below(600)), y0 = static_cast<int>(rng.below(440));
        const int w = 20 + static_cast<int>(rng.below(200)), h = 20 + static_cast<int>(rng.below(150));
        const uint8_t colour = static_cast<uint8_t>(rng.below(16));
        for (int y = y0; y < std::min(480, y0 + h); ++y)
            for (int x = x0; x < std::min(640, x0 + w); ++x)
                if ((x - x0) * (h - (y - y0)) < w * h) pixels[static_cast<size_t>(y * 640 + x)] = colour;
    }
    std::vector<uint8_t> v;
    for (int plane = 0; plane < 4; ++plane)
        for (size_t i = 0; i < pixels.size(); i += 8) {
            uint8_t byte = 0;
            for (int b = 0; b < 8; ++b)
                byte = static_cast<uint8_t>(byte << 1 | ((pixels[i + static_cast<size_t>(b)] >> plane) & 1));
            v.push_back(byte);
        }
    while (v.size() < n)
        v.insert(v.end(), v.begin(), v.begin() + static_cast<ptrdiff_t>(std::min(v.size(), n - v.size())));
    v.resize(n);
    return v;
}

}  // namespace zo63::dcl_samples
