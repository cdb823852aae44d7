// vxtool pack: issue sources to the issue file, the archive and the reader's
// tables; vxtool attach: an archive or an issue file onto a reader.
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "issue/issue_file.h"
#include "issue_commands.h"
#include "packer/issue_tables.h"
#include "packer/packer.h"
#include "platform/atomic_file.h"
#include "platform/printable.h"

namespace zo63::vxtool {

namespace fs = std::filesystem;

namespace {

template <typename Command>
int reporting(const char* name, Command&& command) {
    try {
        return command();
    } catch (const std::runtime_error& e) {  // PackError and IssueFileError
        std::cerr << "vxtool " << name << ": " << printable_message(e.what()) << "\n";
        return 1;
    }
}

// Writes `bytes` to `target` whole, with the permissions of `model` (the
// reader it was made from), through the one safe writer.
void write_executable(const fs::path& target, const std::vector<uint8_t>& bytes, const fs::path& model) {
    AtomicFile file;
    struct stat model_status {};
    const bool ok = file.open(target) &&
                    (::stat(model.c_str(), &model_status) != 0 ||
                     ::fchmod(file.fd(), model_status.st_mode & 07777) == 0) &&
                    file.write(bytes) && file.commit();
    if (!ok) throw PackError(target.string() + ": " + (file.error().empty() ? "cannot write" : file.error()));
}

// The reader's own program bytes: without an issue attached before, and
// without the built-in archive at its tail (a stripped reader has none).
std::vector<uint8_t> bare_reader(std::vector<uint8_t> program, const std::string& name) {
    const std::span<const uint8_t> bytes(program);
    if (bytes.size() >= ATTACH_TRAILER_SIZE) {
        if (const auto length = attached_issue_size(bytes.last(ATTACH_TRAILER_SIZE))) {
            if (*length > bytes.size() - ATTACH_TRAILER_SIZE)
                throw PackError(name + ": its attached issue is truncated");
            program.resize(program.size() - ATTACH_TRAILER_SIZE - *length);
            return program;
        }
    }
    const auto blob = find_tables_blob(bytes);
    if (!blob) throw PackError(name + ": not a zo63 reader (no issue tables in it)");
    const uint32_t size = blob->issue.archive_size;
    if (bytes.size() >= size && crc32_of(bytes.last(size)) == blob->archive_crc)
        program.resize(program.size() - size);
    return program;
}

}  // namespace

int run_pack(const std::string& src_dir, const std::string& out_dir) {
    std::vector<std::string> errors;
    PackOptions options;
    options.errors = &errors;  // every error the sources hold, not only the first
    return reporting("pack", [&] {
        PackedIssue packed;
        try {
            packed = pack_issue(load_issue_sources(src_dir), options);
        } catch (const PackError&) {
            for (const std::string& error : errors)
                std::cerr << "vxtool pack: " << printable_message(error) << "\n";
            throw;
        }
        const std::string source = issue_cpp_source(packed.issue, packed.archive);
        const fs::path out(out_dir);
        int written = 0;
        written += write_file_if_changed(out / "issue.zo63", make_issue_file(packed.issue, packed.archive));
        written += write_file_if_changed(out / "archive.bin", packed.archive);
        written += write_file_if_changed(out / "issue.tables", serialize_issue(packed.issue));
        written += write_file_if_changed(out / "sample_issue.cpp", {source.begin(), source.end()});
        std::cout << "packed " << packed.issue.entry_count() << " menu lines and "
                  << packed.issue.cel_directory.size() << " CEL pictures into " << packed.archive.size()
                  << " archive bytes (" << written << " of 4 files updated; read it with zo63 --issue "
                  << (out / "issue.zo63").string() << ")\n";
        return 0;
    });
}

// Appends the archive to a freshly linked executable: the reader finds it at
// its own tail. The file is replaced whole, keeping its permissions; an
// executable that already ends with this archive is left alone.
int run_attach(const std::string& executable, const std::string& archive) {
    return reporting("attach", [&] {
        // A folder at the program's name is named as such, not as a read error.
        if (fs::is_directory(fs::symlink_status(executable)))
            throw PackError(executable + ": " + write_error_text(EISDIR, executable));
        std::vector<uint8_t> program = read_whole_file(executable);
        const std::vector<uint8_t> tail = read_whole_file(archive);
        if (program.size() >= tail.size() &&
            std::equal(tail.begin(), tail.end(), program.end() - tail.size()))
            return 0;
        program.insert(program.end(), tail.begin(), tail.end());
        write_executable(executable, program, executable);
        return 0;
    });
}

int run_attach_issue(const std::string& reader, const std::string& issue_file, const std::string& out) {
    return reporting("attach", [&] {
        const std::vector<uint8_t> issue = read_whole_file(issue_file);
        read_issue_file(issue, issue_file);  // refuse a damaged or foreign file before writing anything
        std::vector<uint8_t> program = bare_reader(read_whole_file(reader), reader);
        program.insert(program.end(), issue.begin(), issue.end());
        const std::vector<uint8_t> trailer = attach_trailer(issue.size());
        program.insert(program.end(), trailer.begin(), trailer.end());
        write_executable(out, program, reader);
        std::cout << "wrote " << out << ": " << reader << " with the issue of " << issue_file << "\n";
        return 0;
    });
}

}  // namespace zo63::vxtool
