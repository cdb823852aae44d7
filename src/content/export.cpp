/*
 * Writes one entry of an archive's issue to a file in the current directory, named by putting the
 * entry number as three digits into a template, and posts a notice of the saved name or of the
 * complaint the unpacking returned.
 */
#include "content/export.h"

#include "content/file_sinks.h"

namespace zo63 {

namespace {

bool export_entry(ContentArchive& archive, uint16_t entry, EntryType type, std::string_view name_template,
                  size_t digits_at) {
    const Issue& issue = archive.issue();
    // Only three digits fit in the name, so entries above 999 are refused, as are entries missing
    // from either issue table or of another type.
    if (entry >= issue.entry_types.size() || entry >= issue.entry_offsets.size() || entry > 999 ||
        issue.entry_types[entry] != type)
        return false;
    const std::string name = export_file_name(name_template, digits_at, entry);
    const auto complaint = unpack_to_file(archive, issue.entry_offsets[entry], name, false);
    Notices& notices = archive.machine().notices;
    if (complaint) {
        archive.report(*complaint);
        notices.post(*complaint);
        return false;
    }
    notices.post("saved " + name + " in " + archive.machine().files.current_directory().string());
    return true;
}

}  // namespace

std::string export_file_name(std::string_view name_template, size_t digits_at, uint16_t entry) {
    std::string name(name_template);
    // Overwrites the three characters from digits_at, which the template must hold; entry 42 gives
    // "042".
    name[digits_at] = static_cast<char>('0' + entry / 100 % 10);
    name[digits_at + 1] = static_cast<char>('0' + entry / 10 % 10);
    name[digits_at + 2] = static_cast<char>('0' + entry % 10);
    return name;
}

bool export_article(ContentArchive& archive, uint16_t entry) {
    return export_entry(archive, entry, ENTRY_ARTICLE, ARTICLE_NAME_TEMPLATE, ARTICLE_NAME_DIGITS);
}

bool export_picture(ContentArchive& archive, uint16_t entry) {
    return export_entry(archive, entry, ENTRY_PICTURE, PICTURE_NAME_TEMPLATE, PICTURE_NAME_DIGITS);
}

}  // namespace zo63
