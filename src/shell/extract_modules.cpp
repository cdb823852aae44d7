/*
 * Writes each missing music module from its archive block beside the program, printing progress on
 * the DOS console. Existing files are skipped, so a run with both files present prints only "Ok.".
 */
#include "shell/extract_modules.h"

#include <string>

#include "content/file_sinks.h"

namespace zo63 {

namespace {

constexpr std::string_view MODULE_NOTICE = "\r\nDecompressing moduls!\r\n";

// The test opens the file for reading and leaves nothing open.
bool module_exists(DosFiles& files, std::string_view name) {
    const auto handle = files.open_read(name);
    if (!handle) return false;
    files.close(*handle);
    return true;
}

}  // namespace

void extract_modules(ContentArchive& archive) {
    Machine& machine = archive.machine();
    bool notice_shown = false;
    for (size_t tune = 0; tune < MODULE_NAMES.size(); ++tune) {
        const std::string_view name = MODULE_NAMES[tune];
        if (module_exists(machine.files, name)) continue;
        if (!notice_shown) machine.print_text(MODULE_NOTICE);
        notice_shown = true;
        // Tune 0 prints '1' and tune 1 prints '2'.
        machine.print_char(static_cast<uint8_t>('1' + tune));
        machine.print_text(". ");
        const auto complaint = unpack_to_file(archive, archive.block_offset(MODULE_BLOCKS[tune]), name, true);
        machine.print_text("\r\n");
        // A failed module is reported after its line ends and the loop goes on to the next one;
        // "Ok." is printed regardless.
        if (complaint) archive.report(*complaint);
    }
    machine.print_text("Ok.");
}

}  // namespace zo63
