#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/archive.h"

namespace zo63 {

// A file made from one unpacked stream, which appears whole or not at all:
// the chunks are gathered while the stream decodes, and the file is created
// and written only once the stream has ended cleanly. A damaged stream, a
// failed write or a full disk leave any earlier file of the name untouched.
class StagedFile {
public:
    // Far above any item an issue holds (the largest picture unpacks to some
    // 330 KB); a stream that unpacks to more is treated as damaged.
    static constexpr size_t MAX_ITEM_SIZE = 64u << 20;

    void append(const uint8_t* data, size_t count);
    bool overflowed() const { return overflowed_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

    // Creates `name` (archive attribute), writes every byte and closes it.
    // Returns the complaint when any step fails.
    std::optional<std::string> commit(DosFiles& files, std::string_view name) const;

private:
    std::vector<uint8_t> bytes_;
    bool overflowed_ = false;
};

// The file sinks: every chunk goes to the output file; the progress sink then
// prints one "." on the DOS console (a 0-byte last chunk prints one too).
UnpackSink file_sink(StagedFile& output);
UnpackSink progress_file_sink(StagedFile& output, Machine& machine);

// Unpacks the stream at `offset` into the file `name`. With `progress`, one "."
// per chunk goes to the console. Returns the complaint when the file was not
// written; the file then stays as it was before.
std::optional<std::string> unpack_to_file(ContentArchive& archive, uint32_t offset, std::string_view name,
                                          bool progress);

}  // namespace zo63
