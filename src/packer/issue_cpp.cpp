#include <cstdio>
#include <string>

#include "packer/issue_tables.h"

namespace zo63 {

namespace {

// FNV-1a, 64 bits: enough to tell one archive from the next.
uint64_t checksum(std::span<const uint8_t> bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (uint8_t b : bytes) hash = (hash ^ b) * 0x100000001b3ull;
    return hash;
}

void byte_array(std::string& out, const char* name, std::span<const uint8_t> bytes) {
    out += "const uint8_t ";
    out += name;
    out += "[] = {";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % 40 == 0) out += "\n";
        out += std::to_string(bytes[i]);
        out += ',';
    }
    if (bytes.empty()) out += "0";
    out += "\n};\n";
}

void word_array(std::string& out, const char* name, std::span<const uint32_t> words) {
    out += "const uint32_t ";
    out += name;
    out += "[] = {";
    for (size_t i = 0; i < words.size(); ++i) {
        if (i % 12 == 0) out += "\n";
        out += std::to_string(words[i]);
        out += "u,";
    }
    if (words.empty()) out += "0";
    out += "\n};\n";
}

std::string c_string(const std::string& text) {
    std::string out = "\"";
    char buf[8];
    for (unsigned char c : text) {
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x7F)
            std::snprintf(buf, sizeof buf, "\\%03o", c), out += buf;
        else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

void cel_directory(std::string& out, const Issue& issue) {
    std::vector<uint8_t> names;
    std::vector<uint32_t> offsets;
    for (const auto& entry : issue.cel_directory) {
        names.insert(names.end(), entry.name.begin(), entry.name.end());
        offsets.push_back(entry.offset);
    }
    byte_array(out, "cel_names", names);
    word_array(out, "cel_offsets", offsets);
}

const char* BODY = R"(
template <typename T, size_t N>
void fill(T& out, const uint8_t (&bytes)[N], size_t count) {
    std::copy(bytes, bytes + count, out.begin());
}

}  // namespace

Issue make_sample_issue() {
    Issue issue;
    issue.name = ISSUE_NAME;
    issue.archive_size = ARCHIVE_SIZE;
    std::copy(std::begin(block_offsets), std::end(block_offsets), issue.block_offsets.begin());
    issue.menu_text.assign(menu_text, menu_text + sizeof menu_text);
    issue.entry_types.assign(entry_types, entry_types + ENTRY_COUNT);
    issue.entry_offsets.assign(entry_offsets, entry_offsets + ENTRY_COUNT);
    for (size_t i = 0; i < CEL_COUNT; ++i) {
        CelDirEntry entry;
        std::copy(cel_names + 12 * i, cel_names + 12 * i + 12, entry.name.begin());
        entry.offset = cel_offsets[i];
        issue.cel_directory.push_back(entry);
    }
    fill(issue.menu_palette, menu_palette, 768);
    fill(issue.title_palette, title_palette, 18);
    issue.font = reader_font();
    issue.button_bar.assign(button_bar, button_bar + sizeof button_bar);
    for (size_t i = 0; i < 4; ++i) std::copy(pointer_images + 256 * i, pointer_images + 256 * (i + 1), issue.pointer_images[i].begin());
    issue.music_menu_text.assign(music_menu_text, music_menu_text + sizeof music_menu_text);
    fill(issue.music_rows, music_rows, 20);
    fill(issue.panic_screen, panic_screen, 4000);
    return issue;
}

}  // namespace zo63
)";

}  // namespace

std::string issue_cpp_source(const Issue& issue, std::span<const uint8_t> archive) {
    char sum[40];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(checksum(archive)));
    std::string out = "// Made by vxtool pack from issue-src/: do not edit.\n// archive: " +
                      std::to_string(archive.size()) + " bytes, checksum " + sum + "\n";
    out += "#include <algorithm>\n#include <cstdint>\n#include <iterator>\n\n#include \"fonts/fonts.h\"\n#include \"issue/issue.h\"\n\n";
    out += "namespace zo63 {\n\nnamespace {\n\n";
    out += "const char* const ISSUE_NAME = " + c_string(issue.name) + ";\n";
    out += "constexpr uint32_t ARCHIVE_SIZE = " + std::to_string(issue.archive_size) + "u;\n";
    out += "constexpr size_t ENTRY_COUNT = " + std::to_string(issue.entry_types.size()) + ";\n";
    out += "constexpr size_t CEL_COUNT = " + std::to_string(issue.cel_directory.size()) + ";\n";
    word_array(out, "block_offsets", issue.block_offsets);
    byte_array(out, "menu_text", issue.menu_text);
    byte_array(out, "entry_types", issue.entry_types);
    word_array(out, "entry_offsets", issue.entry_offsets);
    cel_directory(out, issue);
    byte_array(out, "menu_palette", issue.menu_palette);
    byte_array(out, "title_palette", issue.title_palette);
    byte_array(out, "button_bar", issue.button_bar);
    std::vector<uint8_t> pointers;
    for (const auto& image : issue.pointer_images) pointers.insert(pointers.end(), image.begin(), image.end());
    byte_array(out, "pointer_images", pointers);
    byte_array(out, "music_menu_text", issue.music_menu_text);
    byte_array(out, "music_rows", issue.music_rows);
    byte_array(out, "panic_screen", issue.panic_screen);
    return out + BODY;
}

}  // namespace zo63
