/*
 * Turns one unpacked archive stream into a DOS file. unpack_to_file builds a StagedFile and hands
 * the archive a sink that appends each decoded chunk, and with progress also prints a dot per
 * chunk. The gathered bytes are committed with create, write and close only after the stream has
 * ended cleanly. A damaged stream, an overflow or a failed disk step comes back as a complaint
 * string, and success returns an empty optional.
 */
#include "content/file_sinks.h"

namespace zo63 {

void StagedFile::append(const uint8_t* data, size_t count) {
    if (overflowed_) return;
    // Comparing count against the room left keeps bytes_.size() + count from wrapping; with 10
    // bytes stored, one chunk may add at most MAX_ITEM_SIZE - 10. Once the flag is set, later
    // chunks are dropped and the flag stays set.
    if (count > MAX_ITEM_SIZE - bytes_.size()) {
        overflowed_ = true;
        return;
    }
    bytes_.insert(bytes_.end(), data, data + count);
}

std::optional<std::string> StagedFile::commit(DosFiles& files, std::string_view name) const {
    const std::string shown(name);
    const auto handle = files.create(name);
    if (!handle) return "cannot create " + shown + ": " + files.last_error();
    // A short write counts as a failure, but close still runs so the handle is given back either
    // way.
    const bool written = files.write(*handle, bytes_.data(), bytes_.size()) == bytes_.size();
    const bool closed = files.close(*handle);
    if (!written || !closed)
        return "writing " + shown + " failed (" + files.last_error() + "); it was not saved";
    return std::nullopt;
}

UnpackSink file_sink(StagedFile& output) {
    return [&output](const uint8_t* data, size_t count) { output.append(data, count); };
}

UnpackSink progress_file_sink(StagedFile& output, Machine& machine) {
    return [&output, &machine](const uint8_t* data, size_t count) {
        output.append(data, count);
        machine.print_char('.');
    };
}

std::optional<std::string> unpack_to_file(ContentArchive& archive, uint32_t offset, std::string_view name,
                                          bool progress) {
    const std::string shown(name);
    StagedFile output;
    const UnpackSink sink = progress ? progress_file_sink(output, archive.machine()) : file_sink(output);
    const UnpackResult result = archive.unpack_block(offset, sink);
    if (!result.opened)
        return "cannot read the content archive in " + archive.carrier_path() + "; " + shown +
               " was not saved";
    // A decode error or an overflowed buffer stops here, before commit, so nothing of the damaged
    // stream touches the disk.
    if (result.result != DclResult::ok || output.overflowed())
        return "the archive's stream for " + shown + " is damaged; it was not saved";
    return output.commit(archive.machine().files, name);
}

}  // namespace zo63
