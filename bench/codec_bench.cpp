// The DCL codec against StormLib's: decoding speed on the same streams, and
// compressed sizes (as counters) of our implode and SCompImplode.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "../tests/content/dcl_reference.h"
#include "../tests/content/dcl_samples.h"
#include "content/dcl.h"

namespace zo63 {
namespace {

namespace s = dcl_samples;

// The kinds of item the archive holds, at about the sizes it holds them.
// Then two inputs that are hard on the parse: random bytes with a run of 7
// zeros every 21 bytes, and a long periodic pattern whose phase shifts.
enum Kind { TEXT, PCX, SAMPLES, PLANAR, ZERO_RUNS, PATTERN, KIND_COUNT };
// Names indexed by Kind, in the enum's order: each benchmark labels its run with
// KIND_NAMES[state.range(0)], so a reordered enum would mislabel the results.
const char* const KIND_NAMES[KIND_COUNT] = {"text", "pcx", "samples", "planar", "zero_runs", "pattern"};

// Builds the input for one Kind. Any value not listed, PATTERN included, falls to the default and
// gets the 300000-byte shifting pattern.
std::vector<uint8_t> sample(int kind) {
    switch (kind) {
        case TEXT:
            return s::text(256 * 1024);
        case PCX:
            return s::pcx(256 * 1024);
        case SAMPLES:
            return s::samples(256 * 1024);
        case PLANAR:
            return s::planar(153600);
        case ZERO_RUNS:
            return s::short_runs(65536, 0);
        default:
            return s::shifting_pattern(300000);
    }
}

// One set of buffers per Kind, built once and shared by all four benchmarks, so the decoders all
// read the same stream.
struct Fixture {
    std::vector<uint8_t> data;
    std::vector<uint8_t> stream;  // our implode, as the archive holds it
    std::vector<uint8_t> out;
    // Only the size is kept, because nothing here decodes StormLib's own stream.
    size_t storm_stream_size = 0;  // what SCompImplode makes of the data
};

// Builds lazily on first use and treats empty data as "not built yet". Sampling and both implodes
// run here, so they fall outside every timed loop. The output buffer is one DCL_WRITE_CHUNK larger
// than the data, which leaves room past the expected size for the write callbacks' memcpy.
Fixture& fixture(int kind) {
    static Fixture fixtures[KIND_COUNT];
    Fixture& f = fixtures[kind];
    if (f.data.empty()) {
        f.data = sample(kind);
        f.stream = implode(f.data);
        f.storm_stream_size = reference::storm_implode(f.data).size();
        f.out.resize(f.data.size() + DCL_WRITE_CHUNK);
    }
    return f;
}

// Decodes our stream through two lambdas. One hands out the stream from `in` onward, and the other
// appends the output at `out`. Both counters restart at 0 on every iteration.
void BM_ExplodeOurs(benchmark::State& state) {
    Fixture& f = fixture(static_cast<int>(state.range(0)));
    Exploder exploder;
    for (auto _ : state) {
        size_t in = 0, out = 0;
        const DclResult r = exploder.explode(
            [&](uint8_t* buffer, size_t count) {
                // Once `in` reaches the end of the stream, n is 0, and the read callback returns 0
                // from then on.
                const size_t n = std::min(count, f.stream.size() - in);
                std::memcpy(buffer, f.stream.data() + in, n);
                in += n;
                return n;
            },
            [&](const uint8_t* buffer, size_t count) {
                std::memcpy(f.out.data() + out, buffer, count);
                out += count;
            });
        // A run counts as good only when the result is ok and exactly the original number of bytes
        // came out.
        if (r != DclResult::ok || out != f.data.size()) state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(f.out.data());
    }
    // Counts decoded bytes, not compressed ones. For TEXT that is 262144 bytes per iteration, so
    // both decoders report speed on the same scale.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.data.size()));
    state.SetLabel(KIND_NAMES[state.range(0)]);
}

// Holds the state for StormLib's C callbacks, which receive it only as the void* param.
struct StormIo {
    const Fixture* f;
    size_t in = 0, out = 0;
    uint8_t* target;
};

// `*size` is the space on offer, and the number of bytes delivered is the return value.
unsigned int storm_read(char* buf, unsigned int* size, void* param) {
    auto* io = static_cast<StormIo*>(param);
    const size_t n = std::min<size_t>(*size, io->f->stream.size() - io->in);
    std::memcpy(buf, io->f->stream.data() + io->in, n);
    io->in += n;
    return static_cast<unsigned int>(n);
}

// Copies the `*size` bytes on offer into the shared output buffer at `out`, then advances `out`.
void storm_write(char* buf, unsigned int* size, void* param) {
    auto* io = static_cast<StormIo*>(param);
    std::memcpy(io->target + io->out, buf, *size);
    io->out += *size;
}

void BM_ExplodeStormLib(benchmark::State& state) {
    Fixture& f = fixture(static_cast<int>(state.range(0)));
    // A 64 KiB work area, handed to StormLib's explode on every iteration.
    std::vector<char> work(1 << 16);
    for (auto _ : state) {
        StormIo io{&f, 0, 0, f.out.data()};
        // The leading :: selects the global explode rather than anything in zo63. A return of 0 is
        // taken as success.
        const unsigned r = ::explode(storm_read, storm_write, work.data(), &io);
        if (r != 0 || io.out != f.data.size()) state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(f.out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.data.size()));
    state.SetLabel(KIND_NAMES[state.range(0)]);
}

// Compressed sizes of both, the same in both benchmarks.
void set_size_counters(benchmark::State& state, const Fixture& f) {
    // Sets the size counters and labels for both implode benchmarks. The sizes come from the
    // fixture, so they stay the same whichever implementation is being timed.
    const auto ours = static_cast<double>(f.stream.size());
    const auto theirs = static_cast<double>(f.storm_stream_size);
    state.counters["ours_bytes"] = ours;
    state.counters["stormlib_bytes"] = theirs;
    // A negative value means our stream is smaller. For example, 9000 against 10000 bytes gives
    // 100*0.9-100 = -10.
    state.counters["ours_vs_stormlib_pct"] = 100.0 * ours / theirs - 100.0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.data.size()));
    state.SetLabel(KIND_NAMES[state.range(0)]);
}

void BM_ImplodeOurs(benchmark::State& state) {
    Fixture& f = fixture(static_cast<int>(state.range(0)));
    // Only the returned size is kept, so the compressed vector is built and freed on each
    // iteration.
    for (auto _ : state) benchmark::DoNotOptimize(implode(f.data).size());
    set_size_counters(state, f);
}

void BM_ImplodeStormLib(benchmark::State& state) {
    Fixture& f = fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(reference::storm_implode(f.data).size());
    set_size_counters(state, f);
}

// DenseRange(0, KIND_COUNT - 1) runs each benchmark once per Kind, with values 0 to 5.
BENCHMARK(BM_ExplodeOurs)->DenseRange(0, KIND_COUNT - 1);
BENCHMARK(BM_ExplodeStormLib)->DenseRange(0, KIND_COUNT - 1);
BENCHMARK(BM_ImplodeOurs)->DenseRange(0, KIND_COUNT - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImplodeStormLib)->DenseRange(0, KIND_COUNT - 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zo63
