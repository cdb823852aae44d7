/*
 * Tests encode_line, decode_line and the three text-source parsers that use them. encode_line
 * turns brace codes into single bytes and CEL names into a file reference, and counts screen
 * cells; decode_line must invert it. parse_menu, encode_article and parse_music_box enforce the
 * reader's fixed widths, line counts and end bytes. Each reports faults as PackError, with the
 * file and line at the start of the message.
 */
#include "packer/markup.h"

#include <gtest/gtest.h>

#include "packer/text_sources.h"

namespace zo63 {
namespace {

std::vector<uint8_t> bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

TEST(Markup, CodesAndBraces) {
    // Cases cover {H}, {E} and {N}, which become 0xAB, 0xAD and 0xAC and take no cell. {CEL cover}
    // becomes 0xFD plus the upper-case name and ".CEL", and takes no cell, so "   {CEL cover}x" is
    // 4 cells. {{ and }} become literal braces. {#FB} and {#0d} write the given hex byte and count
    // one cell each, with hex case ignored.
    const struct {
        const char* source;
        std::vector<uint8_t> expected;
        size_t cells;
    } cases[] = {
        {"{H}Hírek", {0xAB, 'H', 0xA1, 'r', 'e', 'k'}, 5},
        {"a{E}b{N}c", {'a', 0xAD, 'b', 0xAC, 'c'}, 3},
        {"   {CEL cover}x", {' ', ' ', ' ', 0xFD, 'C', 'O', 'V', 'E', 'R', '.', 'C', 'E', 'L', 'x'}, 4},
        {"{{x}}", {'{', 'x', '}'}, 3},
        {"{#FB}{#0d}", {0xFB, 0x0D}, 2},
        {"", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const EncodedLine line = encode_line(c.source, TextKind::article, {"a.txt", 1});
        EXPECT_EQ(line.bytes, c.expected);
        EXPECT_EQ(line.cells, c.cells);
        // The decoded text need not match the source, but encoding it again must give the same
        // bytes.
        EXPECT_EQ(
            encode_line(decode_line(line.bytes, TextKind::article), TextKind::article, {"a.txt", 1}).bytes,
            c.expected);
    }
}

TEST(Markup, CelPlacementCountsCellsBeforeIt) {
    // The CEL's cell is 3, counting a, b and c; {H} adds none. The name is upper-cased to DOT_1.
    const EncodedLine line = encode_line("ab{H}c{CEL Dot_1}d", TextKind::menu, {"menu.txt", 3});
    ASSERT_EQ(line.cels.size(), 1u);
    EXPECT_EQ(line.cels[0].name, "DOT_1");
    EXPECT_EQ(line.cels[0].cell, 3u);
}

TEST(Markup, BadMarkupNamesTheLine) {
    // Each case names the words its error must contain. {N} is refused only in a menu line, and a
    // non-hex {#G1} counts as unknown mark-up.
    const struct {
        const char* source;
        TextKind kind;
        const char* words;
    } cases[] = {
        {"{X}", TextKind::article, "unknown mark-up {X}"},
        {"a { b", TextKind::article, "without its '}'"},
        {"a } b", TextKind::article, "single '}'"},
        {"{CEL TOOLONGNAME}", TextKind::article, "CEL name"},
        {"{CEL a.b}", TextKind::article, "CEL name"},
        {"{N}x", TextKind::menu, "menu line"},
        {"{#G1}", TextKind::article, "unknown mark-up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        try {
            encode_line(c.source, c.kind, {"src.txt", 9});
            FAIL() << "no error";
        } catch (const PackError& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message.starts_with("src.txt:9: ")) << message;
            EXPECT_NE(message.find(c.words), std::string::npos) << message;
        }
    }
}

std::string menu_of(const std::string& line_four) {
    std::string menu = "# comment\n\n\n\n\n" + line_four + "\n";
    for (int i = 5; i < 40; ++i) menu += "\n";
    return menu;
}

TEST(MenuSource, LinesArePaddedTo31BytesWithCrLfAndNul) {
    const auto lines = parse_menu(menu_of(" Cikk || article cikk"), "menu.txt");
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_EQ(lines[4].type, ENTRY_ARTICLE);
    EXPECT_EQ(lines[4].item, "cikk");
    EXPECT_EQ(lines[4].where.line, 6u);
    // Each menu line is padded to 31 bytes plus CR LF, 33 bytes, so 40 lines give 1320 bytes plus
    // a final NUL. The "|| article cikk" directive is dropped from the text.
    const auto text = menu_text_bytes(lines);
    ASSERT_EQ(text.size(), 40 * 33 + 1u);
    EXPECT_EQ(std::vector<uint8_t>(text.begin() + 4 * 33, text.begin() + 5 * 33),
              bytes(" Cikk                          \r\n"));
    EXPECT_EQ(text.back(), 0);
}

TEST(MenuSource, LineOf31BytesFitsAndOneMoreIsAnError) {
    // The limit counts encoded bytes, not cells. {H} plus 30 x's is 31 bytes and fits; {H} plus 31
    // is 32 bytes. "é" plus 31 x's is also 32, because é encodes to one byte.
    const std::string fits(31, 'x');
    EXPECT_NO_THROW(parse_menu(menu_of(fits), "menu.txt"));
    EXPECT_NO_THROW(parse_menu(menu_of("{H}" + std::string(30, 'x')), "menu.txt"));
    for (const std::string& line :
         {std::string(32, 'x'), "{H}" + std::string(31, 'x'), "é" + std::string(31, 'x')}) {
        SCOPED_TRACE(line);
        try {
            parse_menu(menu_of(line), "menu.txt");
            FAIL() << "no error";
        } catch (const PackError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with("menu.txt:6: menu line takes 32 bytes"))
                << e.what();
        }
    }
}

TEST(MenuSource, BadDirectiveAndShortMenuAreErrors) {
    // Covers a misspelled directive, a directive with no item, an item path containing "..", and a
    // menu of two lines.
    EXPECT_THROW(parse_menu(menu_of("x || articel a"), "menu.txt"), PackError);
    EXPECT_THROW(parse_menu(menu_of("x || article"), "menu.txt"), PackError);
    EXPECT_THROW(parse_menu(menu_of("x || picture ../a"), "menu.txt"), PackError);
    EXPECT_THROW(parse_menu("a\nb\n", "menu.txt"), PackError);
}

TEST(ArticleSource, CrLfLinesAndClosing1A) {
    std::vector<CelUse> cels;
    const auto article = encode_article("Első\r\n\n{CEL X}\n", "articles/a.txt", cels);
    EXPECT_EQ(article, (std::vector<uint8_t>{'E', 'l', 's', 0x93, 0x0D, 0x0A, 0x0D, 0x0A, 0xFD, 'X', '.', 'C',
                                             'E', 'L', 0x0D, 0x0A, 0x1A}));
    ASSERT_EQ(cels.size(), 1u);
    EXPECT_EQ(cels[0].x, 10);
    EXPECT_EQ(cels[0].y, 100 + 2 * 15);
}

TEST(ArticleSource, LimitsOfTheReader) {
    std::vector<CelUse> cels;
    // 78 characters fit on a line and 79 do not. 2000 short lines are refused. 1000 lines of 70
    // characters are also refused, though they are half as many lines.
    EXPECT_NO_THROW(encode_article(std::string(78, 'x'), "a.txt", cels));
    EXPECT_THROW(encode_article(std::string(79, 'x'), "a.txt", cels), PackError);
    std::string lines;
    for (int i = 0; i < 2000; ++i) lines += "x\n";
    EXPECT_THROW(encode_article(lines, "a.txt", cels), PackError);
    std::string big;
    for (int i = 0; i < 1000; ++i) big += std::string(70, 'x') + "\n";
    EXPECT_THROW(encode_article(big, "a.txt", cels), PackError);
}

TEST(MusicBoxSource, ChoiceRowsAndLimits) {
    std::vector<CelUse> cels;
    std::string box = "\n\nframe\n";
    for (int i = 3; i < 9; ++i) box += "|\n";
    box += "one || choice\ntwo  ||  choice\nnone || choice\nend\n";
    const MusicBox parsed = parse_music_box(box, "music_box.txt", cels);
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(parsed.rows[i], i >= 9 && i <= 11 ? 1 : 0) << i;
    EXPECT_EQ(parsed.text.back(), 0);
    const std::string text(parsed.text.begin(), parsed.text.end() - 1);
    EXPECT_NE(text.find("two\r\n"), std::string::npos);
    EXPECT_THROW(parse_music_box("a || choice\nb || choice\nc || choice\n", "m", cels),
                 PackError);  // would start at line 0
    // The remaining errors are: choices separated by a blank line, a single choice, and 21 lines
    // where the box has 20 rows.
    EXPECT_THROW(parse_music_box("\na || choice\n\nb || choice\nc || choice\n", "m", cels), PackError);
    EXPECT_THROW(parse_music_box("\na || choice\n", "m", cels), PackError);
    EXPECT_THROW(parse_music_box(std::string(21, '\n'), "m", cels), PackError);
}

}  // namespace
}  // namespace zo63
