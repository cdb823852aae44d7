// vxtool pack: issue sources to the archive and the reader's tables;
// vxtool attach: the archive onto the reader's executable.
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "issue_commands.h"
#include "packer/issue_tables.h"
#include "packer/packer.h"
#include "platform/atomic_file.h"
#include "platform/printable.h"

namespace zo63::vxtool {

namespace fs = std::filesystem;

int run_pack(const std::string& src_dir, const std::string& out_dir) {
    try {
        const PackedIssue packed = pack_issue(load_issue_sources(src_dir));
        const std::string source = issue_cpp_source(packed.issue, packed.archive);
        int written = 0;
        written += write_file_if_changed(fs::path(out_dir) / "archive.bin", packed.archive);
        written += write_file_if_changed(fs::path(out_dir) / "issue.tables", serialize_issue(packed.issue));
        written += write_file_if_changed(fs::path(out_dir) / "sample_issue.cpp", {source.begin(), source.end()});
        std::cout << "packed " << packed.issue.entry_count() << " menu lines and "
                  << packed.issue.cel_directory.size() << " CEL pictures into " << packed.archive.size()
                  << " archive bytes (" << written << " of 3 files updated)\n";
        return 0;
    } catch (const PackError& e) {
        std::cerr << "vxtool pack: " << printable_message(e.what()) << "\n";
        return 1;
    }
}

// Appends the archive to a freshly linked executable: the reader finds it at
// its own tail. The file is replaced whole, keeping its permissions; an
// executable that already ends with this archive is left alone.
int run_attach(const std::string& executable, const std::string& archive) {
    try {
        if (fs::is_directory(fs::symlink_status(executable)))
            throw PackError(executable + ": " + write_error_text(EISDIR, executable));
        std::vector<uint8_t> program = read_whole_file(executable);
        const std::vector<uint8_t> tail = read_whole_file(archive);
        if (program.size() >= tail.size() && std::equal(tail.begin(), tail.end(), program.end() - tail.size())) return 0;
        program.insert(program.end(), tail.begin(), tail.end());
        std::string reason;
        if (!write_file_atomically(executable, program, &reason)) throw PackError(executable + ": " + reason);
        return 0;
    } catch (const PackError& e) {
        std::cerr << "vxtool attach: " << printable_message(e.what()) << "\n";
        return 1;
    }
}

}  // namespace zo63::vxtool
