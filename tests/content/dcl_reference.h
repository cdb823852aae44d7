#pragma once

// StormLib's DCL codec as the reference for our own (tests and benchmarks only).
// Besides SCompImplode/SCompExplode the library exports the raw implode and
// explode with their callback interface, which lets us choose the literal mode
// and dictionary and see the result codes.

#include <StormLib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

extern "C" {
unsigned int implode(unsigned int (*read_buf)(char* buf, unsigned int* size, void* param),
                     void (*write_buf)(char* buf, unsigned int* size, void* param), char* work_buf,
                     void* param, unsigned int* type, unsigned int* dsize);
unsigned int explode(unsigned int (*read_buf)(char* buf, unsigned int* size, void* param),
                     void (*write_buf)(char* buf, unsigned int* size, void* param), char* work_buf,
                     void* param);
}

namespace zo63::reference {

inline constexpr unsigned BINARY = 0;  // literals uncoded
inline constexpr unsigned ASCII = 1;   // literals coded

// What SCompImplode makes of the data (it picks the dictionary by the size).
inline std::vector<uint8_t> storm_implode(std::span<const uint8_t> data) {
    std::vector<uint8_t> in(data.begin(), data.end());
    in.push_back(0);  // never hand over a null pointer for empty data
    int size = static_cast<int>(data.size() * 2 + 64);
    std::vector<uint8_t> out(static_cast<size_t>(size));
    SCompImplode(out.data(), &size, in.data(), static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(size));
    return out;
}

// SCompExplode of a stream whose unpacked size is known; empty on failure.
inline std::optional<std::vector<uint8_t>> storm_explode(std::span<const uint8_t> packed, size_t unpacked) {
    std::vector<uint8_t> in(packed.begin(), packed.end());
    // An output size equal to the input size means "stored" to SCompExplode.
    int size = static_cast<int>(std::max(unpacked, packed.size()) + 1);
    std::vector<uint8_t> out(static_cast<size_t>(size));
    if (!SCompExplode(out.data(), &size, in.data(), static_cast<int>(in.size()))) return std::nullopt;
    out.resize(static_cast<size_t>(size));
    return out;
}

struct Io {
    explicit Io(std::span<const uint8_t> data) : in(data) {}
    std::span<const uint8_t> in;
    size_t position = 0;
    std::vector<uint8_t> out;
};

inline unsigned int io_read(char* buf, unsigned int* size, void* param) {
    auto* io = static_cast<Io*>(param);
    const size_t n = std::min<size_t>(*size, io->in.size() - io->position);
    if (n) std::memcpy(buf, io->in.data() + io->position, n);
    io->position += n;
    return static_cast<unsigned int>(n);
}

inline void io_write(char* buf, unsigned int* size, void* param) {
    auto* io = static_cast<Io*>(param);
    io->out.insert(io->out.end(), reinterpret_cast<uint8_t*>(buf), reinterpret_cast<uint8_t*>(buf) + *size);
}

// The library's implode with a chosen literal mode and dictionary size (1024, 2048, 4096).
inline std::vector<uint8_t> pk_implode(std::span<const uint8_t> data, unsigned type, unsigned dictionary) {
    Io io(data);
    std::vector<char> work(1 << 16);
    ::implode(io_read, io_write, work.data(), &io, &type, &dictionary);
    return io.out;
}

struct ExplodeResult {
    unsigned code = 0;
    std::vector<uint8_t> out;
};

// The library's explode over a buffer, with its result code.
inline ExplodeResult pk_explode(std::span<const uint8_t> packed) {
    Io io(packed);
    std::vector<char> work(1 << 16);
    const unsigned code = ::explode(io_read, io_write, work.data(), &io);
    return {code, std::move(io.out)};
}

}  // namespace zo63::reference
