/*
 * Writes the headless run's sound as a WAV file. open_wav starts an AtomicFile with a placeholder
 * header for zero frames. Each on_tick renders one retrace's worth of frames from the sound card's
 * player and appends them as little-endian 16-bit samples. finish rewrites the header with the
 * real sizes and commits. Rendering also happens without a file while the card plays, so frames_
 * counts every rendered tick. discard drops the file without committing, both after finish and on
 * destruction.
 */
#include "platform/headless/headless_audio.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/module_player.h"
#include "platform/sound_card.h"

namespace zo63 {

namespace {

constexpr uint16_t CHANNELS = 2, BITS = 16;
constexpr size_t HEADER_BYTES = 44;
// The RIFF size field holds data + 36, so data may reach 0xFFFFFFFF - 36 bytes before that field
// would overflow.
constexpr uint64_t MAX_DATA_BYTES = 0xFFFFFFFFull - HEADER_BYTES + 8;  // the RIFF size field's limit

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v));
    put16(out, static_cast<uint16_t>(v >> 16));
}

void put_tag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<uint8_t> wav_header(uint64_t frames, uint32_t sample_rate) {
    // Bytes per frame: 2 channels of 2 bytes, so 4. For 800 frames at 48000 Hz, data is 3200, the
    // RIFF size 3236 and the byte rate 192000.
    const uint32_t block = CHANNELS * BITS / 8;
    // Clamped so the sizes still fit their 32-bit fields; finish reports an overlong file
    // separately.
    const uint32_t data = static_cast<uint32_t>(std::min<uint64_t>(frames * block, MAX_DATA_BYTES));
    std::vector<uint8_t> h;
    h.reserve(HEADER_BYTES);
    put_tag(h, "RIFF");
    put32(h, data + HEADER_BYTES - 8);
    put_tag(h, "WAVE");
    put_tag(h, "fmt ");
    put32(h, 16);
    put16(h, 1);  // PCM
    put16(h, CHANNELS);
    put32(h, sample_rate);
    put32(h, sample_rate * block);
    put16(h, static_cast<uint16_t>(block));
    put16(h, BITS);
    put_tag(h, "data");
    put32(h, data);
    return h;
}

HeadlessAudio::~HeadlessAudio() {
    discard();
}

bool HeadlessAudio::open_wav(const std::filesystem::path& path, std::string* error) {
    // Drops any file still being written, so a second open_wav never commits the first.
    discard();
    out_ = std::make_unique<AtomicFile>();
    const auto header = wav_header(0, ModulePlayer::SAMPLE_RATE);
    if (!out_->open(path) || !out_->write(header)) {
        if (error) *error = "cannot write " + path.string() + ": " + out_->error();
        discard();
        return false;
    }
    writing_ = true;
    frames_ = 0;
    return true;
}

void HeadlessAudio::on_tick(SoundCard& sound) {
    const size_t frames = ModulePlayer::FRAMES_PER_RETRACE;
    if (!writing_ && !sound.playing()) return;  // silence that nobody keeps
    buffer_.resize(frames * CHANNELS);
    sound.player().render(buffer_.data(), frames);
    frames_ += frames;
    if (!writing_) return;
    bytes_.clear();
    for (int16_t s : buffer_) put16(bytes_, static_cast<uint16_t>(s));  // little-endian on any host
    out_->write(bytes_);
}

bool HeadlessAudio::finish(std::string* error) {
    if (!writing_) return true;
    const auto header = wav_header(frames_, ModulePlayer::SAMPLE_RATE);
    // Past MAX_DATA_BYTES the clamped header would give wrong sizes, so the file is failed before
    // commit.
    if (frames_ * CHANNELS * BITS / 8 > MAX_DATA_BYTES) out_->fail("longer than a WAV file can hold");
    // The sizes are known only now: the header is written again over the first bytes.
    if (::pwrite(out_->fd(), header.data(), header.size(), 0) != static_cast<ssize_t>(header.size()))
        out_->fail("cannot complete the header");
    const bool ok = out_->commit();
    if (!ok && error) *error = "cannot write " + out_->target().string() + ": " + out_->error();
    discard();
    return ok;
}

void HeadlessAudio::discard() {
    out_.reset();
    writing_ = false;
}

}  // namespace zo63
