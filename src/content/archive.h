#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "content/dcl.h"
#include "issue/issue.h"
#include "platform/machine.h"

namespace zo63 {

// Receives unpacked bytes: DCL_WRITE_CHUNK bytes per full chunk, then one last
// call with the remainder (0 to 4,095 bytes).
using UnpackSink = DclWrite;

// Where the reader's complaints go (standard error in the program, a string in
// tests). Empty: complaints are dropped.
using ErrorReport = std::function<void(std::string_view message)>;

inline constexpr char ARCHIVE_MAGIC[2] = {'V', 'X'};

// How an unpack went: whether the carrier file could be opened and positioned,
// and the decoder's result.
struct UnpackResult {
    bool opened = false;
    DclResult result = DclResult::ok;
    bool ok() const { return opened && result == DclResult::ok; }
};

// The content archive at the tail of the carrier file (the reader's own
// executable unless told otherwise). Every unpack opens the carrier anew,
// decodes one stream into a sink and closes it again: nothing stays open and
// nothing is cached between items.
class ContentArchive {
public:
    // `carrier_tail`: bytes behind the archive's end in the carrier (0 for the
    // built-in issue; an attached issue file is followed by its trailer).
    ContentArchive(Machine& machine, const Issue& issue, std::string carrier_path, ErrorReport report = {},
                   uint32_t carrier_tail = 0);

    // Checks once, before anything is unpacked, that the carrier can be read,
    // is at least archive_size (plus carrier_tail) bytes long and that its archive starts with
    // "VX". Returns the complaint, or nothing when the archive is usable.
    std::optional<std::string> validate();

    // Opens the carrier and positions archive_handle at archive offset `offset`.
    // False (and nothing left open) when the carrier cannot be opened or the
    // position lies outside it.
    bool seek_block(uint32_t offset);
    // The stream of a CEL: BLOCK_CEL_ARCHIVE, then forward by the record's offset.
    bool seek_cel(const CelDirEntry& record);

    // seek_block, explode into the sink, close the carrier. When the carrier
    // cannot be positioned the sink is not called and `opened` is false.
    UnpackResult unpack_block(uint32_t offset, const UnpackSink& sink);
    UnpackResult unpack_cel(const CelDirEntry& record, const UnpackSink& sink);

    uint32_t block_offset(BlockSlot slot) const { return issue_.block_offsets[slot]; }
    Machine& machine() { return machine_; }
    const Issue& issue() const { return issue_; }
    const std::string& carrier_path() const { return carrier_; }
    std::optional<uint16_t> archive_handle() const { return archive_handle_; }

    // Hands a complaint to the error report.
    void report(std::string_view message) const;

private:
    // Opens the carrier at archive offset 0; archive_handle_ is set on success.
    bool open_at_archive_start();
    bool forward(uint32_t distance);
    UnpackResult unpack_open(const UnpackSink& sink);
    size_t archive_read(uint8_t* buffer, size_t count);
    void close_archive();

    Machine& machine_;
    const Issue& issue_;
    std::string carrier_;
    ErrorReport report_;
    uint32_t carrier_tail_ = 0;
    Exploder exploder_;
    std::optional<uint16_t> archive_handle_;
};

}  // namespace zo63
