// The content road: one stream from the carrier file into a sink, and the
// article page scan.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "content/archive.h"
#include "content/article.h"
#include "content/dcl.h"
#include "platform/virtual_frontend.h"

namespace {

using namespace zo63;

// Steps a linear congruential generator only every 7th byte, so the bytes come in runs of 7 equal
// values. Each byte is the low 8 bits of state >> 16.
std::vector<uint8_t> sample_bytes(size_t size) {
    std::vector<uint8_t> out(size);
    uint32_t state = 1;
    for (size_t i = 0; i < size; ++i) {
        if (i % 7 == 0) state = state * 1103515245u + 12345u;
        out[i] = static_cast<uint8_t>(state >> 16);
    }
    return out;
}

// Each line is 40 letters, shifted by one letter from the line before, followed by CR LF. A 0x1A
// byte closes the text. With 973 lines the text is 973*42+1 = 40867 bytes.
std::vector<uint8_t> article_text(size_t lines) {
    std::vector<uint8_t> out;
    for (size_t line = 0; line < lines; ++line) {
        for (size_t c = 0; c < 40; ++c) out.push_back(static_cast<uint8_t>('a' + (line + c) % 26));
        out.push_back('\r');
        out.push_back('\n');
    }
    out.push_back(0x1A);
    return out;
}

// A carrier in a temporary directory holding one stream after "VX".
struct Carrier {
    std::filesystem::path dir;
    Issue issue;
    // The archive is "VX" followed by the imploded item, so the stream starts at offset 2. That
    // offset is the 2 that both benchmarks unpack.
    explicit Carrier(const std::vector<uint8_t>& item) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zo63-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        std::vector<uint8_t> archive = {'V', 'X'};
        const auto packed = implode(item);
        archive.insert(archive.end(), packed.begin(), packed.end());
        // archive_size covers the two leading bytes as well as the stream.
        issue.archive_size = static_cast<uint32_t>(archive.size());
        std::ofstream(dir / "carrier", std::ios::binary)
            .write(reinterpret_cast<const char*>(archive.data()),
                   static_cast<std::streamsize>(archive.size()));
    }
    ~Carrier() { std::filesystem::remove_all(dir); }
};

void BM_UnpackTitleSizedStream(benchmark::State& state) {
    Carrier carrier(sample_bytes(153600));
    VirtualFrontend frontend;
    MachineOptions options;
    options.current_directory = carrier.dir;
    Machine machine(frontend, options);
    ContentArchive archive(machine, carrier.issue, (carrier.dir / "carrier").string());
    size_t total = 0;
    for (auto _ : state) {
        // The sink only adds up counts, so the time measured is reading plus decoding.
        archive.unpack_block(2, [&total](const uint8_t*, size_t count) { total += count; });
    }
    benchmark::DoNotOptimize(total);
    // Counts decoded bytes, 153600 per iteration, not the compressed size of the carrier.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 153600);
}
BENCHMARK(BM_UnpackTitleSizedStream);

void BM_LoadArticle973Lines(benchmark::State& state) {
    Carrier carrier(article_text(973));
    VirtualFrontend frontend;
    MachineOptions options;
    options.current_directory = carrier.dir;
    Machine machine(frontend, options);
    ContentArchive archive(machine, carrier.issue, (carrier.dir / "carrier").string());
    ArticleBuffer article;
    // Each iteration loads into the same ArticleBuffer, reusing it.
    for (auto _ : state) load_article(archive, 2, article);
    benchmark::DoNotOptimize(article.article_last_page);
}
BENCHMARK(BM_LoadArticle973Lines);

void BM_ScanPages973Lines(benchmark::State& state) {
    const auto text = article_text(973);
    ArticleBuffer article;
    ArticleTextSink sink(article);
    // The text is fed through the sink once, before the loop, so only scan_pages is timed.
    sink(text.data(), text.size());
    for (auto _ : state) scan_pages(article);
    benchmark::DoNotOptimize(article.article_last_page);
}
BENCHMARK(BM_ScanPages973Lines);

}  // namespace
