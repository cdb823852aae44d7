#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "packer/pack_error.h"

// The readable mark-up of the texts and its bytes:
//   {H} ABh heading colour, {N} ACh normal colour, {E} ADh emphasis colour,
//   {CEL NAME} FDh "NAME.CEL", {#HH} the byte HHh as it is, {{ and }} braces.

namespace zo63 {

inline constexpr uint8_t CODE_HEADING = 0xAB;
inline constexpr uint8_t CODE_NORMAL = 0xAC;
inline constexpr uint8_t CODE_EMPHASIS = 0xAD;
inline constexpr uint8_t CODE_PICTURE = 0xFD;

// Menu lines know only the heading and picture codes; articles and the music
// box all four.
enum class TextKind { menu, article, music_box };

// A CEL picture named in a line, at the cell where its top-left corner goes.
struct CelPlacement {
    std::string name;  // upper-case base name, 1 to 8 characters
    size_t cell = 0;
};

struct EncodedLine {
    std::vector<uint8_t> bytes;  // without the line end
    size_t cells = 0;            // character cells the line takes on screen
    std::vector<CelPlacement> cels;
};

// Converts one line of UTF-8 mark-up; throws PackError naming `where` and the
// character or mark-up that cannot be converted.
EncodedLine encode_line(std::string_view utf8, TextKind kind, const SourceRef& where);

// The mark-up that encodes back to exactly `bytes`.
std::string decode_line(std::span<const uint8_t> bytes, TextKind kind);

// A CEL base name as texts and file names may give it: 1 to 8 letters, digits,
// '_' or '-'. Returns the upper-case form, or an empty string when invalid.
std::string cel_base_name(std::string_view name);

// The 12-byte directory form: the base padded with spaces to 8, then ".CEL".
std::string cel_directory_name(std::string_view base);

}  // namespace zo63
