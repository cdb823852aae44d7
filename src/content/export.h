#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "content/archive.h"

namespace zo63 {

// Name templates of exported items; the entry number replaces the three zeros.
inline constexpr std::string_view ARTICLE_NAME_TEMPLATE = "VX63CIKK.000";
inline constexpr std::string_view PICTURE_NAME_TEMPLATE = "VXPIC000.PCX";
inline constexpr size_t ARTICLE_NAME_DIGITS = 9;  // index of the first digit
inline constexpr size_t PICTURE_NAME_DIGITS = 5;

// The template with the entry number as three digits (hundreds, tens, units).
std::string export_file_name(std::string_view name_template, size_t digits_at, uint16_t entry);

// Save mode: writes the entry's unpacked stream byte for byte into the current
// directory, VX63CIKK.nnn for an article, VXPICnnn.PCX for a picture. The file
// appears whole or not at all; a failure is reported and leaves any earlier
// file of the name as it was. Either way the machine gets a notice: "saved
// NAME in FOLDER" or the complaint. False when nothing was written (also for
// an entry that is not of the exporter's type, which posts nothing).
bool export_article(ContentArchive& archive, uint16_t entry);
bool export_picture(ContentArchive& archive, uint16_t entry);

}  // namespace zo63
