/*
 * Finds the content archive at the end of the carrier file and decodes one stream from it per
 * call. Every position is measured back from the file's end: the archive starts archive_size plus
 * carrier_tail bytes before it. validate checks the carrier once. seek_block reopens the carrier
 * and moves to an archive offset, and seek_cel then steps further into the CEL sub-archive.
 * unpack_open feeds the shared Exploder from archive_handle_ and closes the handle however
 * decoding ends. The only state kept between calls is archive_handle_, which is open from a
 * successful seek until the unpack closes it.
 */
#include "content/archive.h"

#include <array>
#include <utility>

namespace zo63 {

ContentArchive::ContentArchive(Machine& machine, const Issue& issue, std::string carrier_path,
                               ErrorReport report, uint32_t carrier_tail)
    : machine_(machine),
      issue_(issue),
      carrier_(std::move(carrier_path)),
      report_(std::move(report)),
      carrier_tail_(carrier_tail) {}

std::optional<std::string> ContentArchive::validate() {
    DosFiles& files = machine_.files;
    const auto handle = files.open_read(carrier_);
    if (!handle) return "cannot open the content archive in " + carrier_;
    const auto size = files.seek(*handle, 0, SeekFrom::end);
    std::optional<std::string> complaint;
    // Widening to int64 before adding keeps the sum from wrapping and lets it be negated for the
    // seek. For example, archive_size 10000 with a 16-byte trailer puts the archive start 10016
    // bytes before the end.
    const int64_t archive_end = static_cast<int64_t>(issue_.archive_size) + carrier_tail_;
    // A failed seek gives no size, and fewer than two archive bytes cannot hold the magic.
    if (!size || *size < archive_end || issue_.archive_size < 2) {
        complaint = carrier_ + " is too short to hold the content archive (" +
                    std::to_string(issue_.archive_size) + " bytes)";
    } else {
        std::array<uint8_t, 2> magic{};
        // The length check above keeps this backward seek inside the file.
        files.seek(*handle, -archive_end, SeekFrom::end);
        if (files.read(*handle, magic.data(), magic.size()) != magic.size() || magic[0] != ARCHIVE_MAGIC[0] ||
            magic[1] != ARCHIVE_MAGIC[1])
            complaint = carrier_ + " holds no content archive (no VX at its start)";
    }
    // Closed on every path after the open, so validate leaves nothing open.
    files.close(*handle);
    return complaint;
}

bool ContentArchive::open_at_archive_start() {
    // Closes any handle left by an earlier seek that was never unpacked, rather than overwriting
    // it.
    close_archive();
    const auto handle = machine_.files.open_read(carrier_);
    if (!handle) return false;
    archive_handle_ = handle;
    const int64_t archive_end = static_cast<int64_t>(issue_.archive_size) + carrier_tail_;
    // A position before the file's start makes the seek fail; closing here means a failure leaves
    // nothing open.
    if (!machine_.files.seek(*handle, -archive_end, SeekFrom::end)) {
        close_archive();
        return false;
    }
    return true;
}

bool ContentArchive::forward(uint32_t distance) {
    if (!archive_handle_) return false;
    // The seek is relative, so seek_cel's two steps add up: first the CEL block offset, then the
    // record's offset.
    if (!machine_.files.seek(*archive_handle_, distance, SeekFrom::current)) {
        close_archive();
        return false;
    }
    return true;
}

bool ContentArchive::seek_block(uint32_t offset) {
    // If the open fails, forward is never called.
    return open_at_archive_start() && forward(offset);
}

bool ContentArchive::seek_cel(const CelDirEntry& record) {
    return seek_block(block_offset(BLOCK_CEL_ARCHIVE)) && forward(record.offset);
}

UnpackResult ContentArchive::unpack_block(uint32_t offset, const UnpackSink& sink) {
    // A default result means opened is false and the sink was never called.
    if (!seek_block(offset)) return {};
    return unpack_open(sink);
}

UnpackResult ContentArchive::unpack_cel(const CelDirEntry& record, const UnpackSink& sink) {
    if (!seek_cel(record)) return {};
    return unpack_open(sink);
}

UnpackResult ContentArchive::unpack_open(const UnpackSink& sink) {
    DclResult result;
    try {
        result = exploder_.explode(
            [this](uint8_t* buffer, size_t count) { return archive_read(buffer, count); }, sink);
    } catch (...) {
        close_archive();  // a sink that ends the program leaves no handle open
        throw;
    }
    // Closed after a normal return, whatever result code the decoder gave.
    close_archive();
    return {true, result};
}

// Whole pieces as the decoder asks for them, whatever lies past the stream's
// end; the decoder stops at the end code and drops the surplus.
size_t ContentArchive::archive_read(uint8_t* buffer, size_t count) {
    // With no handle this returns 0, which the decoder takes as the end of input.
    if (!archive_handle_) return 0;
    return machine_.files.read(*archive_handle_, buffer, count);
}

void ContentArchive::close_archive() {
    if (archive_handle_) machine_.files.close(*archive_handle_);
    archive_handle_.reset();
}

void ContentArchive::report(std::string_view message) const {
    // With an empty report, the message is dropped.
    if (report_) report_(message);
}

}  // namespace zo63
