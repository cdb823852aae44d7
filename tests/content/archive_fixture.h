#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/archive.h"
#include "issue/issue.h"
#include "platform/machine.h"
#include "support/null_frontend.h"
#include "support/temp_dir.h"

namespace zo63::testing {

// Lays out a content archive in memory the way the packer does: "VX", the
// item streams in entry order, then the fixed blocks (the CEL sub-archive with
// its own "VX"). Each add_* call appends one imploded stream.
class ArchiveBuilder {
public:
    ArchiveBuilder();

    // A menu line: no item, or an article or picture stream.
    void add_entry(EntryType type, const std::vector<uint8_t>& item = {});
    void add_block(BlockSlot slot, const std::vector<uint8_t>& item);
    void begin_cel_archive();
    void add_cel(std::string_view base_name, const std::vector<uint8_t>& item);
    // Raw bytes (damaged streams, padding).
    uint32_t add_raw(const std::vector<uint8_t>& bytes);

    // Sets archive_size; the archive is then complete.
    const std::vector<uint8_t>& finish();
    Issue issue;
    std::vector<uint8_t> archive;

private:
    uint32_t add_stream(const std::vector<uint8_t>& item);
    uint32_t cel_base_ = 0;
};

// A stream of `size` bytes that implodes to something shorter but is not
// trivially repetitive.
std::vector<uint8_t> patterned_bytes(size_t size, uint32_t seed = 1);
// An article of `lines` lines (CR LF each), closed by 1Ah.
std::vector<uint8_t> article_with_lines(size_t lines, size_t width = 30);

// A machine working in a temporary directory, with a carrier file there
// ("load module" bytes, then the archive) and the complaints collected.
class ArchiveWorld {
public:
    explicit ArchiveWorld(const ArchiveBuilder& built, size_t load_module_size = 1000);

    const std::vector<uint8_t>& archive_bytes() const { return archive_bytes_; }
    std::string stdout_text() const { return machine.console.transcript(); }

    TempDir dir;
    NullFrontend frontend;
    std::ostringstream host_out;
    Machine machine;
    Issue issue;
    std::string carrier;
    std::vector<std::string> complaints;
    ContentArchive archive;

private:
    std::vector<uint8_t> archive_bytes_;
};

}  // namespace zo63::testing
