#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The code page: code page 437 with the Hungarian letters of the
// reader's font. Bytes that the texts use as control codes (NUL, LF, CR, 1Ah
// and the mark-up bytes ABh, ACh, ADh, FDh) and the second places of letters
// that have a preferred place have no character here.

namespace zo63 {

// The character the font shows for `byte` in running text; nullopt for the
// control bytes and the duplicate letter places.
std::optional<char32_t> char_of_byte(uint8_t byte);

// The byte that shows `ch`; nullopt when the font cannot show it.
std::optional<uint8_t> byte_of_char(char32_t ch);

// Reads one UTF-8 character at `pos` and advances; false on a malformed sequence.
bool next_utf8(std::string_view text, size_t& pos, char32_t& ch);
void append_utf8(std::string& out, char32_t ch);

// "'Ö' (U+00D6)" for messages; control characters are shown by code alone.
std::string describe_char(char32_t ch);

}  // namespace zo63
