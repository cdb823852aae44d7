/*
 * Builds test archives in memory and wraps them in a working machine. ArchiveBuilder appends each
 * stream at the archive's current end and records that position in issue, so entry and block
 * offsets count from the archive's leading magic. CEL offsets count from the sub-archive's own
 * magic. ArchiveWorld copies the built issue and writes a carrier of patterned filler followed by
 * the archive. It then opens a ContentArchive on that carrier, with the complaints collected in a
 * list.
 */
#include "content/archive_fixture.h"

#include "content/dcl.h"

namespace zo63::testing {

ArchiveBuilder::ArchiveBuilder() : archive{'V', 'X'} {}

uint32_t ArchiveBuilder::add_raw(const std::vector<uint8_t>& bytes) {
    const auto offset = static_cast<uint32_t>(archive.size());
    archive.insert(archive.end(), bytes.begin(), bytes.end());
    return offset;
}

uint32_t ArchiveBuilder::add_stream(const std::vector<uint8_t>& item) {
    return add_raw(implode(item));
}

void ArchiveBuilder::add_entry(EntryType type, const std::vector<uint8_t>& item) {
    issue.entry_types.push_back(type);
    // ENTRY_NONE lines take offset 0 and add no bytes; any other type gets its item imploded, even
    // an empty one.
    issue.entry_offsets.push_back(type == ENTRY_NONE ? 0 : add_stream(item));
}

void ArchiveBuilder::add_block(BlockSlot slot, const std::vector<uint8_t>& item) {
    issue.block_offsets[slot] = add_stream(item);
}

void ArchiveBuilder::begin_cel_archive() {
    cel_base_ = add_raw({'V', 'X'});
    issue.block_offsets[BLOCK_CEL_ARCHIVE] = cel_base_;
}

void ArchiveBuilder::add_cel(std::string_view base_name, const std::vector<uint8_t>& item) {
    CelDirEntry record;
    std::string name(base_name);
    name.resize(8, ' ');
    name += ".CEL";
    std::copy(name.begin(), name.end(), record.name.begin());
    // Example: a sub-archive magic at archive offset 600 puts the first CEL at 602, recorded as
    // offset 2.
    record.offset = add_stream(item) - cel_base_;
    issue.cel_directory.push_back(record);
}

const std::vector<uint8_t>& ArchiveBuilder::finish() {
    issue.archive_size = static_cast<uint32_t>(archive.size());
    return archive;
}

std::vector<uint8_t> patterned_bytes(size_t size, uint32_t seed) {
    std::vector<uint8_t> out(size);
    // The seed is spread by a multiplicative hash so that nearby seeds give unrelated sequences;
    // the state steps once every 7 bytes.
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        // Runs of repeated bytes with a little noise: compressible, not trivial.
        if (i % 7 == 0) state = state * 1103515245u + 12345u;
        out[i] = static_cast<uint8_t>((state >> 16) + (i % 3 == 0 ? i / 7 : 0));
    }
    return out;
}

std::vector<uint8_t> article_with_lines(size_t lines, size_t width) {
    std::vector<uint8_t> out;
    for (size_t line = 0; line < lines; ++line) {
        for (size_t c = 0; c < width; ++c) out.push_back(static_cast<uint8_t>('a' + (line + c) % 26));
        out.push_back('\r');
        out.push_back('\n');
    }
    out.push_back(0x1A);
    return out;
}

namespace {

MachineOptions machine_options(const TempDir& dir, std::ostream& out) {
    MachineOptions options;
    options.current_directory = dir.path();
    options.console_out = &out;
    return options;
}

}  // namespace

// dir, frontend and host_out are declared before machine in the class, so they are built before
// machine_options and the Machine use them.
ArchiveWorld::ArchiveWorld(const ArchiveBuilder& built, size_t load_module_size)
    : machine(frontend, machine_options(dir, host_out)),
      issue(built.issue),
      carrier((dir / "carrier.exe").string()),
      archive(machine, issue, carrier,
              [this](std::string_view message) { complaints.emplace_back(message); }),
      archive_bytes_(built.archive) {
    // A builder whose finish was never called leaves archive_size 0, and the full length of the
    // archive bytes is used instead.
    if (issue.archive_size == 0) issue.archive_size = static_cast<uint32_t>(archive_bytes_.size());
    std::vector<uint8_t> file = patterned_bytes(load_module_size, 99);
    file.insert(file.end(), archive_bytes_.begin(), archive_bytes_.end());
    write_file(carrier, file);
}

}  // namespace zo63::testing
