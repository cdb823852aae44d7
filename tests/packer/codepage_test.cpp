/*
 * Checks the packer's mapping between UTF-8 source text and the single-byte page that the reader's
 * font uses. Each Hungarian letter must encode to one fixed byte and decode back to the same
 * letter. Box-drawing and symbol characters must keep their bytes. Characters with no place in the
 * page, and malformed UTF-8, must raise PackError naming the file and line. Finally, all 256 byte
 * values must survive a decode followed by an encode for each text kind.
 */
#include "packer/codepage.h"

#include <gtest/gtest.h>

#include "packer/markup.h"

namespace zo63 {
namespace {

// Pairs the UTF-8 spelling of a character with the single byte it must encode to.
struct Letter {
    const char* utf8;
    uint8_t byte;
};

// Every Hungarian letter and the byte the packer writes it as.
const Letter HUNGARIAN[] = {
    {"á", 0xA0}, {"é", 0x82}, {"í", 0xA1}, {"ó", 0xA2}, {"ö", 0x94}, {"ő", 0x93},
    {"ú", 0xA3}, {"ü", 0x81}, {"ű", 0x96}, {"Á", 0x8F}, {"É", 0x90}, {"Í", 0xD6},
    {"Ó", 0xE0}, {"Ő", 0xA7}, {"Ú", 0xE9}, {"Ü", 0x9A}, {"Ű", 0xEB},
};

// Each letter is two bytes of UTF-8 but must shrink to exactly one byte; for example "á" becomes
// 0xA0. Decoding that byte must give back the identical UTF-8.
TEST(CodePage, HungarianLettersBothWays) {
    for (const Letter& letter : HUNGARIAN) {
        SCOPED_TRACE(letter.utf8);
        const EncodedLine line = encode_line(letter.utf8, TextKind::article, {"t.txt", 1});
        ASSERT_EQ(line.bytes, std::vector<uint8_t>{letter.byte});
        EXPECT_EQ(decode_line(line.bytes, TextKind::article), letter.utf8);
    }
}

TEST(CodePage, BoxDrawingAndSymbolsKeepTheirPlaces) {
    const struct {
        const char* utf8;
        uint8_t byte;
    } cases[] = {{"┌", 0xDA}, {"─", 0xC4}, {"╖", 0xB7}, {"║", 0xBA}, {"╘", 0xD4}, {"═", 0xCD},
                 {"╝", 0xBC}, {"■", 0xFE}, {"│", 0xB3}, {"»", 0xAF}, {"ß", 0xE1}, {"☺", 0x01}};
    // Only the encoding direction is checked for these characters.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(encode_line(c.utf8, TextKind::article, {"t.txt", 1}).bytes, std::vector<uint8_t>{c.byte});
    }
}

// Characters the font cannot show: no capital Ö, the code page 437 letters
// whose places the Hungarian letters took, and characters outside the page.
TEST(CodePage, UnrepresentableCharacterNamesFileLineAndCharacter) {
    // Each character is placed after "ab", so it starts at byte 3, as the tab's message states.
    // `shown` is a substring that must appear in the error, together with "articles/x.txt:17".
    const struct {
        const char* utf8;
        const char* shown;
    } cases[] = {
        {"Ö", "'Ö' (U+00D6)"}, {"è", "'è' (U+00E8)"},
        {"ô", "'ô' (U+00F4)"}, {"Å", "'Å' (U+00C5)"},
        {"√", "'√' (U+221A)"}, {"α", "'α' (U+03B1)"},
        {"€", "'€' (U+20AC)"}, {"\t", "a tab at byte 3: the reader has no tab stops, indent with blanks"},
        {"½", "'½' (U+00BD)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        try {
            encode_line(std::string("ab") + c.utf8, TextKind::article, {"articles/x.txt", 17});
            FAIL() << "no error";
        } catch (const PackError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("articles/x.txt:17"), std::string::npos) << message;
            EXPECT_NE(message.find(c.shown), std::string::npos) << message;
        }
    }
}

TEST(CodePage, MalformedUtf8IsAnError) {
    // In order, the inputs are: a lead byte with no continuation, a three-byte sequence cut after
    // two bytes, a byte that never starts a sequence, an overlong two-byte form, and an encoded
    // surrogate.
    for (const char* bad : {"\xC3", "\xE2\x94", "\xFF", "\xC0\xAF", "\xED\xA0\x80"}) {
        EXPECT_THROW(encode_line(bad, TextKind::article, {"a.txt", 1}), PackError);
    }
}

// Any byte string decodes to mark-up that encodes back to the same bytes.
TEST(CodePage, EveryByteRoundTripsThroughMarkup) {
    // Puts all 256 byte values in one line, including control bytes and the bytes that mark-up
    // codes produce. Decoding must yield mark-up that encodes back to the identical sequence.
    std::vector<uint8_t> all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<uint8_t>(b));
    for (TextKind kind : {TextKind::menu, TextKind::article, TextKind::music_box}) {
        const std::string text = decode_line(all, kind);
        EXPECT_EQ(encode_line(text, kind, {"t", 1}).bytes, all);
    }
}

}  // namespace
}  // namespace zo63
