/*
 * Creates a uniquely named directory with mkdtemp and removes it with its contents when the
 * TempDir is destroyed. The file also provides whole-file binary read and write helpers.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace zo63::testing {

TempDir::TempDir() {
    // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is held in a mutable
    // string and copied into path_ afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "zo63-test-XXXXXX").string();
    // A failure throws, so a constructed TempDir always names an existing directory.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // A test may have made the folder unwritable; it is opened again so it can go.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    // Using the error_code overloads keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ignored);
}

void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The trunc flag replaces any existing file. A failed open or write leaves the stream bad, and
    // that is reported by throwing.
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::optional<std::vector<uint8_t>> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives nullopt; an empty file gives an empty vector.
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zo63::testing
