/*
 * Checks an issue's tables for agreement among themselves and with the archive size, collecting
 * one readable finding per broken rule instead of throwing. check_issue_tables runs the menu-text
 * check, then the entry-table check, then bounds each fixed block's offset. The entry check works
 * out its expected line count from the menu text on its own, not from the menu check's result.
 * Nothing is changed here; the caller decides what a finding means.
 */
#include "packer/issue_check.h"

namespace zo63 {

namespace {

void check_menu_text(const Issue& issue, std::vector<std::string>& findings) {
    const auto& text = issue.menu_text;
    // The closing NUL is checked first because the line arithmetic below assumes exactly one
    // trailing byte; returning early avoids indexing a text of unknown shape.
    if (text.empty() || text.back() != 0) {
        findings.push_back("menu text does not end with a NUL byte");
        return;
    }
    // The body leaves out the NUL: 40 lines of 33 bytes make 1321 bytes, a body of 1320, which
    // divides evenly.
    const size_t body = text.size() - 1;
    if (body % MENU_LINE_BYTES != 0) {
        findings.push_back("menu text is not made of whole 33-byte lines");
        return;
    }
    for (size_t line = 0; line < body / MENU_LINE_BYTES; ++line) {
        const size_t end = line * MENU_LINE_BYTES + MENU_LINE_CELLS;
        if (text[end] != 0x0D || text[end + 1] != 0x0A)
            findings.push_back("menu line " + std::to_string(line) +
                               " does not end with CR LF after 31 bytes");
    }
    if (body / MENU_LINE_BYTES < 40) findings.push_back("menu text holds no whole page of 40 lines");
}

void check_entry_tables(const Issue& issue, std::vector<std::string>& findings) {
    // An empty text gives 0 lines; otherwise the division drops the NUL and any partial line, so
    // this matches the count check_menu_text uses.
    const size_t lines = issue.menu_text.empty() ? 0 : (issue.menu_text.size() - 1) / MENU_LINE_BYTES;
    if (issue.entry_types.size() != lines || issue.entry_offsets.size() != lines) {
        findings.push_back("entry tables do not have one value per menu line");
        return;
    }
    // previous and first change only on entries that open something, so blank lines between items
    // do not affect the ascending check.
    uint32_t previous = 0;
    bool first = true;
    for (size_t entry = 0; entry < lines; ++entry) {
        const uint8_t type = issue.entry_types[entry];
        const uint32_t offset = issue.entry_offsets[entry];
        const std::string where = "entry " + std::to_string(entry);
        if (type > ENTRY_PICTURE) findings.push_back(where + " has unknown type " + std::to_string(type));
        if (type == ENTRY_NONE && offset != 0) findings.push_back(where + " opens nothing but has an offset");
        if (type != ENTRY_NONE) {
            // Items start right after the two magic bytes that lay_out_archive writes first.
            if (first && offset != 2)
                findings.push_back(where + ": the first item does not start at offset 2");
            if (!first && offset <= previous) findings.push_back(where + ": item offsets do not ascend");
            if (offset >= issue.archive_size) findings.push_back(where + ": offset lies past the archive");
            previous = offset;
            first = false;
        }
    }
}

}  // namespace

std::vector<std::string> check_issue_tables(const Issue& issue) {
    std::vector<std::string> findings;
    check_menu_text(issue, findings);
    check_entry_tables(issue, findings);
    // Only each block's start is bounded, not its end.
    for (size_t slot = 0; slot < BLOCK_COUNT; ++slot)
        if (issue.block_offsets[slot] >= issue.archive_size)
            findings.push_back("block " + std::to_string(slot) + " lies past the archive");
    return findings;
}

}  // namespace zo63
