/*
 * Turns an Issue record into bytes and back. Writer appends little-endian 32-bit values, raw byte
 * runs and runs prefixed with their length; Reader consumes them with bounds checks and throws
 * IssueFileError on a short or malformed input. serialize_issue and deserialize_issue walk the
 * fields in exactly the same order, so any field added to one must be added at the same place in
 * the other. Fixed arrays are written with no length, their size known from the Issue type. The
 * Reader also caps each length-prefixed field and rejects bytes left over after the last field.
 */
#include "issue/issue_tables.h"

#include <algorithm>
#include <cstring>

namespace zo63 {

namespace {

constexpr char TABLES_MAGIC[8] = {'Z', 'O', '6', '3', 'T', 'B', 'L', 0x1A};
constexpr uint32_t TABLES_VERSION = 1;
// The upper limit for one length-prefixed field, 64 MiB, so a damaged length cannot request a huge
// allocation.
constexpr uint32_t MAX_FIELD = 64u << 20;

class Writer {
public:
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void bytes(std::span<const uint8_t> b) { out.insert(out.end(), b.begin(), b.end()); }
    // The length is a 32-bit prefix; deserialize_issue reads it back through Reader::sized.
    void sized(std::span<const uint8_t> b) {
        u32(static_cast<uint32_t>(b.size()));
        bytes(b);
    }
    std::vector<uint8_t> out;
};

class Reader {
public:
    Reader(std::span<const uint8_t> in, const std::string& name) : in_(in), name_(name) {}

    uint32_t u32() {
        const auto b = take(4);
        return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    }
    std::span<const uint8_t> take(size_t n) {
        // Comparing against the bytes left, rather than computing pos_ + n, cannot overflow,
        // because pos_ never exceeds the input size.
        if (n > in_.size() - pos_) throw IssueFileError(name_ + ": tables file ends early");
        const auto part = in_.subspan(pos_, n);
        pos_ += n;
        return part;
    }
    // The cap is checked before take, so an oversized length reports "too large" rather than "ends
    // early".
    std::vector<uint8_t> sized() {
        const uint32_t n = u32();
        if (n > MAX_FIELD) throw IssueFileError(name_ + ": tables field too large");
        const auto b = take(n);
        return {b.begin(), b.end()};
    }
    template <size_t N>
    void fixed(std::array<uint8_t, N>& out) {
        const auto b = take(N);
        std::copy(b.begin(), b.end(), out.begin());
    }
    bool at_end() const { return pos_ == in_.size(); }

private:
    std::span<const uint8_t> in_;
    size_t pos_ = 0;
    // A reference to the caller's name, so the Reader must not outlive that string.
    const std::string& name_;
};

}  // namespace

std::vector<uint8_t> serialize_issue(const Issue& issue) {
    Writer w;
    // The magic is written as its eight raw bytes, with no length prefix.
    w.bytes({reinterpret_cast<const uint8_t*>(TABLES_MAGIC), sizeof TABLES_MAGIC});
    w.u32(TABLES_VERSION);
    w.sized({reinterpret_cast<const uint8_t*>(issue.name.data()), issue.name.size()});
    w.u32(issue.archive_size);
    for (uint32_t offset : issue.block_offsets) w.u32(offset);
    w.sized(issue.menu_text);
    w.sized(issue.entry_types);
    // The count of entry offsets is written separately from entry_types, so the reader can check
    // that the two tables agree.
    w.u32(static_cast<uint32_t>(issue.entry_offsets.size()));
    for (uint32_t offset : issue.entry_offsets) w.u32(offset);
    w.u32(static_cast<uint32_t>(issue.cel_directory.size()));
    // Each directory record takes 16 bytes: the 12-byte name, then the offset.
    for (const CelDirEntry& entry : issue.cel_directory) {
        w.bytes(entry.name);
        w.u32(entry.offset);
    }
    w.bytes(issue.menu_palette);
    w.bytes(issue.title_palette);
    w.bytes(issue.font);
    w.sized(issue.button_bar);
    for (const auto& image : issue.pointer_images) w.bytes(image);
    w.sized(issue.music_menu_text);
    w.bytes(issue.music_rows);
    w.bytes(issue.panic_screen);
    return std::move(w.out);
}

Issue deserialize_issue(std::span<const uint8_t> bytes, const std::string& name) {
    Reader r(bytes, name);
    // take throws first when fewer than eight bytes exist, so memcmp always has eight bytes to
    // compare.
    if (std::memcmp(r.take(sizeof TABLES_MAGIC).data(), TABLES_MAGIC, sizeof TABLES_MAGIC) != 0)
        throw IssueFileError(name + ": not an issue tables file");
    if (r.u32() != TABLES_VERSION) throw IssueFileError(name + ": tables file of another version");
    Issue issue;
    const auto title = r.sized();
    issue.name.assign(title.begin(), title.end());
    issue.archive_size = r.u32();
    for (uint32_t& offset : issue.block_offsets) offset = r.u32();
    issue.menu_text = r.sized();
    issue.entry_types = r.sized();
    const uint32_t entries = r.u32();
    // Both tables have one value per menu line. If the count exceeds the bytes present, the read
    // stops with "ends early".
    if (entries != issue.entry_types.size()) throw IssueFileError(name + ": entry tables differ in length");
    for (uint32_t i = 0; i < entries; ++i) issue.entry_offsets.push_back(r.u32());
    const uint32_t cels = r.u32();
    // A record is 16 bytes, so this applies the same 64 MiB ceiling that sized fields get.
    if (cels > MAX_FIELD / 16) throw IssueFileError(name + ": CEL directory too large");
    for (uint32_t i = 0; i < cels; ++i) {
        CelDirEntry entry;
        r.fixed(entry.name);
        entry.offset = r.u32();
        issue.cel_directory.push_back(entry);
    }
    r.fixed(issue.menu_palette);
    r.fixed(issue.title_palette);
    r.fixed(issue.font);
    issue.button_bar = r.sized();
    for (auto& image : issue.pointer_images) r.fixed(image);
    issue.music_menu_text = r.sized();
    r.fixed(issue.music_rows);
    r.fixed(issue.panic_screen);
    // Leftover bytes mean the layout does not match this reader's field order, so they are
    // rejected rather than ignored.
    if (!r.at_end()) throw IssueFileError(name + ": bytes after the tables");
    return issue;
}

}  // namespace zo63
