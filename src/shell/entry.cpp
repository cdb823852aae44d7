/*
 * Runs the checks that come before start-up: an unusable archive ends the process, the module
 * command extracts the music and ends it, and any other tail goes on into start_up.
 */
#include "shell/entry.h"

#include "shell/extract_modules.h"

namespace zo63 {

bool is_module_command(std::string_view command_tail) {
    // Options::command_tail puts a blank in front, so the single argument "M" becomes " M" and
    // matches, while "m" or "MM" do not.
    return command_tail.size() == 2 && command_tail[1] == 'M';
}

void check_command_line(ContentArchive& archive, std::string_view command_tail) {
    if (!is_module_command(command_tail)) return;
    extract_modules(archive);
    throw ProcessEnd{0};
}

void program_entry(ContentArchive& archive, std::string_view command_tail,
                   const std::function<void()>& start_up) {
    if (const auto complaint = archive.validate()) {
        archive.report(*complaint);
        throw ProcessEnd{EXIT_NO_ARCHIVE};
    }
    check_command_line(archive, command_tail);
    start_up();
}

}  // namespace zo63
