/*
 * Lists and checks a packed issue without changing it. The constructor collects the archive offset
 * of every stream the tables name, plus the archive's end, into one sorted list. unpack takes a
 * stream's packed length as the distance to the next larger offset, so list and the checks can
 * decode any item, block or CEL from its offset alone. verify runs the table checks first and
 * stops if the layout is broken. Otherwise it checks streams, pictures, articles, modules, CELs,
 * text CEL references and program data, and returns the findings sorted with duplicates removed.
 */
#include "packer/inspect.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "packer/cel.h"
#include "packer/issue_check.h"
#include "packer/layout.h"
#include "packer/markup.h"
#include "packer/pcx.h"
#include "packer/pictures.h"
#include "packer/planar.h"
#include "packer/text_sources.h"

namespace zo63 {

namespace {

// Indexed by block slot; used in list lines and as the prefix of block findings.
constexpr const char* BLOCK_NAMES[BLOCK_COUNT] = {"menu background", "CEL archive", "intro 1", "intro 2",
                                                  "module 1",        "module 2",    "title"};

// Expects the entry's whole slot to lie inside menu_text; list checks this before calling.
std::string trimmed_menu_line(const Issue& issue, size_t entry) {
    const auto line = std::span(issue.menu_text).subspan(entry * MENU_LINE_BYTES, MENU_LINE_CELLS);
    size_t length = line.size();
    while (length > 0 && line[length - 1] == ' ') --length;
    return decode_line(line.first(length), TextKind::menu);
}

// Keeps the padding spaces, because text keys are compared against the full directory name.
std::string cel_name_text(const CelDirEntry& entry) {
    return {entry.name.begin(), entry.name.end()};
}

// The directory names that the FDh codes of `text` look up, as the reader
// builds them: the characters up to the dot over eight spaces, then ".CEL".
std::vector<std::string> cel_keys(std::span<const uint8_t> text) {
    std::vector<std::string> keys;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != CODE_PICTURE) continue;
        size_t end = i + 1;
        while (end < text.size() && text[end] != '.' && text[end] != 0x0D && text[end] != 0) ++end;
        const std::string base(text.begin() + i + 1, text.begin() + end);
        keys.push_back(base.size() > 8 || end >= text.size() || text[end] != '.' ? base
                                                                                 : cel_directory_name(base));
    }
    return keys;
}

void check_stream(const UnpackedStream& s, const std::string& what, std::vector<std::string>& findings) {
    // The result code is shown as its integer value.
    if (s.result != DclResult::ok)
        findings.push_back(what + " at " + std::to_string(s.offset) + " does not decode to its end (error " +
                           std::to_string(static_cast<int>(s.result)) + ")");
}

void check_picture(const std::vector<uint8_t>& data, const std::string& what, bool allow_low,
                   std::vector<std::string>& findings) {
    try {
        const PalettedPicture p = decode_pcx(data, what);
        // A full picture is 640×480 with an x resolution of 640. When allow_low is set, 320×200
        // with 320 is also accepted. A decode failure becomes a finding carrying its own message.
        const bool full = p.width == 640 && p.height == 480 && pcx_resolution_x(data) == 640;
        const bool low = p.width == 320 && p.height == 200 && pcx_resolution_x(data) == 320;
        if (!full && !(allow_low && low))
            findings.push_back(what + ": picture size or resolution field unsound");
    } catch (const PackError& e) {
        findings.push_back(e.what());
    }
}

void check_article(const std::vector<uint8_t>& data, const std::string& what,
                   std::vector<std::string>& findings) {
    if (data.empty() || data.back() != 0x1A) findings.push_back(what + ": article does not end with 1Ah");
    if (data.size() > ARTICLE_MAX_BYTES) findings.push_back(what + ": article longer than 65,535 bytes");
    if (std::count(data.begin(), data.end(), 0x0D) > static_cast<long>(ARTICLE_MAX_LINES))
        findings.push_back(what + ": article has more than 100 pages");
}

}  // namespace

IssueInspector::IssueInspector(const PackedIssue& packed) : packed_(packed) {
    const Issue& issue = packed.issue;
    // Entries of type ENTRY_NONE have no stream. The loop is bounded by the shorter of the two
    // vectors.
    for (size_t n = 0; n < issue.entry_types.size() && n < issue.entry_offsets.size(); ++n)
        if (issue.entry_types[n] != ENTRY_NONE) starts_.push_back(issue.entry_offsets[n]);
    // The CEL archive's own offset is included, so the stream before it ends where the archive
    // begins.
    for (uint32_t offset : issue.block_offsets) starts_.push_back(offset);
    for (const auto& entry : issue.cel_directory)
        starts_.push_back(issue.block_offsets[BLOCK_CEL_ARCHIVE] + entry.offset);
    // The archive's end bounds the last stream.
    starts_.push_back(static_cast<uint32_t>(packed.archive.size()));
    std::sort(starts_.begin(), starts_.end());
}

UnpackedStream IssueInspector::unpack(uint32_t offset) const {
    UnpackedStream s{offset, 0, DclResult::input_too_short, {}};
    // upper_bound finds the first start strictly greater than offset, so duplicate starts are
    // skipped. Example: starts {2, 100, 100, 400} and offset 100 give a packed size of 300.
    const auto next = std::upper_bound(starts_.begin(), starts_.end(), offset);
    // An offset at or past the archive's end, or one with no start above it, returns
    // input_too_short with a packed size of 0 and no data.
    if (offset >= packed_.archive.size() || next == starts_.end()) return s;
    s.packed_size = *next - offset;
    s.result = explode_buffer(std::span(packed_.archive).subspan(offset, s.packed_size), s.data);
    return s;
}

UnpackedStream IssueInspector::unpack_cel(size_t index) const {
    // The sum is taken in 64 bits and clamped. An overflowing offset then lands past the archive
    // and fails, instead of wrapping to a small valid offset.
    const uint64_t at =
        uint64_t{packed_.issue.block_offsets[BLOCK_CEL_ARCHIVE]} + packed_.issue.cel_directory[index].offset;
    return unpack(at > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(at));
}

std::vector<std::string> IssueInspector::list() const {
    const Issue& issue = packed_.issue;
    std::vector<std::string> lines{"entry page col row type     packed unpacked  title"};
    char buf[128];
    for (size_t n = 0; n < issue.entry_types.size(); ++n) {
        if (issue.entry_types[n] == ENTRY_NONE) continue;
        const UnpackedStream s = unpack(issue.entry_offsets[n]);
        // An entry's page, column and row come from its number. Example: entry 65 is page 1,
        // column 1 (65 % 40 = 25, 25 / 20 = 1), row 5.
        std::snprintf(buf, sizeof buf, "%5zu %4zu %3zu %3zu %-7s %7u %8zu  ", n, n / 40, n % 40 / 20, n % 20,
                      issue.entry_types[n] == ENTRY_ARTICLE ? "article" : "picture", s.packed_size,
                      s.data.size());
        // The menu title is appended only when the entry's whole slot fits in menu_text.
        lines.push_back(buf + (n * MENU_LINE_BYTES + MENU_LINE_BYTES <= issue.menu_text.size()
                                   ? trimmed_menu_line(issue, n)
                                   : ""));
    }
    for (size_t slot = 0; slot < BLOCK_COUNT; ++slot) {
        const UnpackedStream s = unpack(issue.block_offsets[slot]);
        // The CEL archive is not decoded as a stream. It is shown as 2 packed bytes and 0
        // unpacked, matching the offset of 2 that verify_cels requires of the first CEL.
        std::snprintf(buf, sizeof buf, "block %-16s %7u %8zu  at %u", BLOCK_NAMES[slot],
                      slot == BLOCK_CEL_ARCHIVE ? 2u : s.packed_size,
                      slot == BLOCK_CEL_ARCHIVE ? 0 : s.data.size(), issue.block_offsets[slot]);
        lines.push_back(buf);
    }
    for (size_t i = 0; i < issue.cel_directory.size(); ++i) {
        const UnpackedStream s = unpack_cel(i);
        std::snprintf(buf, sizeof buf, "cel   %-16s %7u %8zu  at +%u",
                      cel_name_text(issue.cel_directory[i]).c_str(), s.packed_size, s.data.size(),
                      issue.cel_directory[i].offset);
        lines.push_back(buf);
    }
    return lines;
}

std::vector<std::string> IssueInspector::verify() const {
    const Issue& issue = packed_.issue;
    const auto& archive = packed_.archive;
    std::vector<std::string> findings = check_issue_tables(issue);
    if (archive.size() != issue.archive_size) findings.push_back("archive is not archive_size bytes long");
    if (archive.size() < 2 || std::memcmp(archive.data(), ARCHIVE_MAGIC, 2) != 0)
        findings.push_back("archive magic VX missing");
    // Offsets must strictly ascend; two equal offsets count as out of order.
    for (size_t slot = 1; slot < BLOCK_COUNT; ++slot)
        if (issue.block_offsets[slot] <= issue.block_offsets[slot - 1])
            findings.push_back("block offsets out of order");
    const uint32_t cel_archive = issue.block_offsets[BLOCK_CEL_ARCHIVE];
    if (!findings.empty()) return findings;  // the streams cannot be found in a broken layout
    if (std::memcmp(archive.data() + cel_archive, ARCHIVE_MAGIC, 2) != 0)
        findings.push_back("CEL archive magic VX missing");
    std::vector<std::string> texts_cels;
    for (size_t n = 0; n < issue.entry_types.size(); ++n) {
        if (issue.entry_types[n] == ENTRY_NONE) continue;
        const std::string what = "entry " + std::to_string(n);
        // Items must lie before the menu background, which is the first block.
        if (issue.entry_offsets[n] >= issue.block_offsets[BLOCK_MENU_BACKGROUND])
            findings.push_back(what + ": item lies past the item region");
        const UnpackedStream s = unpack(issue.entry_offsets[n]);
        check_stream(s, what, findings);
        if (issue.entry_types[n] == ENTRY_ARTICLE) {
            check_article(s.data, what, findings);
            // Keys are only collected here. They are checked against the directory after all the
            // texts have been read.
            for (auto& key : cel_keys(s.data)) texts_cels.push_back(key);
        } else {
            check_picture(s.data, what, true, findings);
        }
    }
    verify_blocks(findings);
    verify_cels(findings);
    for (auto& key : cel_keys(issue.menu_text)) texts_cels.push_back(key);
    for (auto& key : cel_keys(issue.music_menu_text)) texts_cels.push_back(key);
    for (const std::string& key : texts_cels) {
        const bool found = std::any_of(issue.cel_directory.begin(), issue.cel_directory.end(),
                                       [&](const CelDirEntry& e) { return cel_name_text(e) == key; });
        if (!found) findings.push_back("CEL '" + key + "' named in a text is not in the directory");
    }
    verify_program_data(findings);
    // Sorting and unique report a message raised more than once only once. The findings end up in
    // alphabetical order, not in the order of the checks.
    std::sort(findings.begin(), findings.end());
    findings.erase(std::unique(findings.begin(), findings.end()), findings.end());
    return findings;
}

}  // namespace zo63

namespace zo63 {

void IssueInspector::verify_blocks(std::vector<std::string>& findings) const {
    const Issue& issue = packed_.issue;
    for (size_t slot = 0; slot < BLOCK_COUNT; ++slot) {
        // The CEL archive's contents are checked by verify_cels.
        if (slot == BLOCK_CEL_ARCHIVE) continue;
        const UnpackedStream s = unpack(issue.block_offsets[slot]);
        const std::string what = BLOCK_NAMES[slot];
        check_stream(s, what, findings);
        if (slot == BLOCK_MODULE_1 || slot == BLOCK_MODULE_2) {
            try {
                check_module(s.data, what);
            } catch (const PackError& e) {
                findings.push_back(e.what());
            }
        } else if (slot == BLOCK_TITLE) {
            if (s.data.size() != TITLE_SIZE)
                findings.push_back("title: " + std::to_string(s.data.size()) + " bytes, 153,600 expected");
        } else {
            check_picture(s.data, what, false, findings);
        }
    }
}

void IssueInspector::verify_cels(std::vector<std::string>& findings) const {
    const auto& directory = packed_.issue.cel_directory;
    for (size_t i = 0; i < directory.size(); ++i) {
        const std::string name = cel_name_text(directory[i]);
        // The base is the name up to its first space, at most 8 bytes. Turning it back through
        // cel_base_name and cel_directory_name must rebuild the name exactly, padding included.
        const std::string base = name.substr(0, std::min(name.find(' '), size_t{8}));
        if (cel_directory_name(cel_base_name(base)) != name)
            findings.push_back("CEL directory name '" + name + "' is malformed");
        if (i == 0 && directory[i].offset != 2)
            findings.push_back("first CEL does not start at CEL archive offset 2");
        if (i > 0 && directory[i].offset <= directory[i - 1].offset)
            findings.push_back("CEL offsets do not ascend");
        const UnpackedStream s = unpack_cel(i);
        check_stream(s, name, findings);
        try {
            // Called only for its checks; the decoded image is discarded.
            decode_cel(s.data, name);
        } catch (const PackError& e) {
            findings.push_back(e.what());
        }
    }
}

void IssueInspector::verify_program_data(std::vector<std::string>& findings) const {
    const Issue& issue = packed_.issue;
    std::span<const uint8_t> bar(issue.button_bar);
    for (const ButtonLayout& layout : BUTTON_IMAGES) {
        const size_t size = cel_record_size(bar);
        // A zero or oversized record size ends the scan with one finding, and the buttons after it
        // go unchecked.
        if (size == 0 || size > bar.size()) {
            findings.push_back("button bar ends before its 14 images");
            break;
        }
        try {
            const IndexedImage image = decode_cel(bar.first(size), std::string("button ") + layout.file);
            if (image.width != layout.width || image.height != BUTTON_HEIGHT)
                findings.push_back(std::string("button ") + layout.file + " has the wrong size");
        } catch (const PackError& e) {
            findings.push_back(e.what());
        }
        bar = bar.subspan(size);
    }
    const auto& music = issue.music_menu_text;
    if (music.empty() || music.back() != 0) findings.push_back("music box text does not end with NUL");
    if (std::count(music.begin(), music.end(), 0x0D) > static_cast<long>(MUSIC_BOX_LINES))
        findings.push_back("music box text has more than 20 lines");
    const auto& rows = issue.music_rows;
    // Index of the first 1, or rows.size() when there is none.
    const size_t first = static_cast<size_t>(std::find(rows.begin(), rows.end(), 1) - rows.begin());
    // Needs exactly three 1s, at first, first + 1 and first + 2, with first ≥ 1 and at least one
    // row after them. Example: for 20 rows, 1s at 4, 5 and 6 pass, while 1s at 0, 1 and 2 fail.
    const bool sound = first >= 1 && first + 3 < rows.size() && rows[first + 1] == 1 &&
                       rows[first + 2] == 1 && std::count(rows.begin(), rows.end(), 1) == 3;
    if (!sound) findings.push_back("music_rows does not mark three following lines between 1 and 18");
}

}  // namespace zo63
