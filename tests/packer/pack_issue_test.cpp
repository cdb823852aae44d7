/*
 * Packs the fixture issue end to end and checks the result. The Issue tables must describe the
 * archive, and items must unpack to the reader's formats. Damaged sources must fail with the file,
 * line and fault, and limits must hold exactly at their edges. Only files the sources name are
 * loaded from disk, errors are collected up to a limit, and issue.txt settings change the
 * palettes. Read-only tests share one packed issue; tests that damage sources start from a fresh
 * fixture.
 */
#include <gtest/gtest.h>

#include "content/archive_fixture.h"
#include "content/dcl.h"
#include "packer/fixture.h"
#include "packer/inspect.h"
#include "packer/packer.h"
#include "packer/png_io.h"

namespace zo63 {
namespace {

class PackIssue : public ::testing::Test {
protected:
    // The function-local static packs the fixture once, on the first call, and every TEST_F of the
    // class reads that same result.
    static const PackedIssue& packed() {
        static const PackedIssue issue = pack_issue(fixture_issue_sources());
        return issue;
    }
};

TEST_F(PackIssue, TablesDescribeTheArchive) {
    const Issue& issue = packed().issue;
    EXPECT_EQ(issue.name, "Fixture issue");
    EXPECT_EQ(issue.archive_size, packed().archive.size());
    ASSERT_EQ(issue.entry_count(), 40u);
    for (size_t n = 0; n < 40; ++n) {
        const uint8_t expected = n == 4 ? ENTRY_ARTICLE : n == 5 ? ENTRY_PICTURE : ENTRY_NONE;
        EXPECT_EQ(issue.entry_types[n], expected) << n;
        if (expected == ENTRY_NONE) {
            EXPECT_EQ(issue.entry_offsets[n], 0u) << n;
        }
    }
    // The article is the first item, so it starts right after the archive's two-byte start, at 2.
    EXPECT_EQ(issue.entry_offsets[4], 2u);
    EXPECT_GT(issue.entry_offsets[5], 2u);
    EXPECT_EQ(issue.menu_text.size(), 40 * 33 + 1u);
    ASSERT_EQ(issue.cel_directory.size(), 1u);
    EXPECT_EQ(std::string(issue.cel_directory[0].name.begin(), issue.cel_directory[0].name.end()),
              "DOT     .CEL");
    EXPECT_EQ(issue.cel_directory[0].offset, 2u);
    // Menu palette entries are stored shifted right by 2. Fixture entry 255 is (255, 0, 127), so
    // its red becomes 63 and its green 0. Likewise the title palette's second red, 164, becomes
    // 41.
    EXPECT_EQ(issue.menu_palette[3 * 255], 255 >> 2);
    EXPECT_EQ(issue.menu_palette[3 * 255 + 1], 0);
    EXPECT_EQ(issue.title_palette[3], 41);
    EXPECT_EQ(issue.button_bar.size(), 34160u);
    // Pointer image rows are 16 bytes each, so bytes 16 and 17 are the first 'o' and 'x' of row 1.
    EXPECT_EQ(issue.pointer_images[0][16], 0xC5);
    EXPECT_EQ(issue.pointer_images[0][17], 0xFE);
    EXPECT_EQ(issue.music_rows[9] + issue.music_rows[10] + issue.music_rows[11], 3);
    EXPECT_EQ(issue.music_menu_text.back(), 0);
    EXPECT_EQ(issue.panic_screen[0], 'A');
}

TEST_F(PackIssue, ItemsUnpackToTheirFormats) {
    const IssueInspector inspector(packed());
    const Issue& issue = packed().issue;
    // The article must start with {H} as 0xAB, ő as 0x93, {N} as 0xAC and CR LF. It must end with
    // the CEL reference, CR LF and 0x1A.
    const UnpackedStream article = inspector.unpack(issue.entry_offsets[4]);
    ASSERT_EQ(article.result, DclResult::ok);
    const std::string text(article.data.begin(), article.data.end());
    EXPECT_TRUE(
        text.starts_with("\xAB"
                         "Els\x93 cikk\xAC\r\n"))
        << text;
    EXPECT_TRUE(
        text.ends_with("\xFD"
                       "DOT.CEL\r\n\x1A"));
    const UnpackedStream picture = inspector.unpack(issue.entry_offsets[5]);
    ASSERT_EQ(picture.result, DclResult::ok);
    // Reads bytes 12 and 13 as a little-endian 16-bit value, which must be the picture's width of
    // 320.
    EXPECT_EQ(picture.data[12] | picture.data[13] << 8, 320);
    // 153600 bytes is half a byte per pixel of the 640x480 title.
    EXPECT_EQ(inspector.unpack(issue.block_offsets[BLOCK_TITLE]).data.size(), 153600u);
    // The unpacked CEL holds 800 bytes plus the 48 pixels of the 8x6 DOT image.
    EXPECT_EQ(inspector.unpack_cel(0).data.size(), 800u + 8 * 6);
    EXPECT_TRUE(inspector.verify().empty());
}

// `damage` changes one fresh copy of the fixture, and `message` must appear in the resulting
// error.
struct BrokenSource {
    const char* name;
    std::function<void(IssueSources&)> damage;
    const char* message;
};

TEST(PackIssueErrors, NameTheSourceAndTheFault) {
    const BrokenSource cases[] = {
        {"missing CEL", [](IssueSources& s) { s.put_text("articles/first.txt", "{CEL NOPE}\n"); },
         "articles/first.txt:1: no picture cels/NOPE.png"},
        {"CEL past the screen",
         [](IssueSources& s) {
             // After 70 blanks the message expects x 570, and 570 + 200 passes the 640-pixel
             // screen.
             s.put("cels/DOT.png", fixture_png(200, 8, 3));
             s.put_text("articles/first.txt", std::string(70, ' ') + "{CEL DOT}\n");
         },
         "articles/first.txt:1: DOT.CEL (200x8) placed at 570,100 reaches past"},
        {"missing article", [](IssueSources& s) { s.files.erase("articles/first.txt"); },
         "articles/first.txt: missing"},
        {"Ö in an article", [](IssueSources& s) { s.put_text("articles/first.txt", "a\nÖt\n"); },
         "articles/first.txt:2: character 'Ö'"},
        {"button size", [](IssueSources& s) { s.put("buttons/dos.png", fixture_png(50, 35, 1)); },
         "buttons/dos.png: button is 50x35, 52x35 expected"},
        {"background size", [](IssueSources& s) { s.put("background.png", fixture_png(320, 200, 1)); },
         "background.png: picture is 320x200, 640x480 expected"},
        {"not a module", [](IssueSources& s) { s.put("modules/tune2.mod", std::vector<uint8_t>(2000, 0)); },
         "modules/tune2.mod: not a four-channel module"},
        {"hidden screen size",
         [](IssueSources& s) { s.put("hidden_screen.bin", std::vector<uint8_t>(3999)); },
         "hidden_screen.bin: 3999 bytes"},
        {"damaged picture",
         [](IssueSources& s) { s.put("pictures/pic.png", std::vector<uint8_t>(100, 0x89)); },
         "pictures/pic.png: not a PNG"},
        {"bad CEL file name", [](IssueSources& s) { s.put("cels/MUCHTOOLONG.png", fixture_png(2, 2, 1)); },
         "cels/MUCHTOOLONG.png: a CEL name"},
        {"unknown setting", [](IssueSources& s) { s.put_text("issue.txt", "name = x\ncolour = 3\n"); },
         "issue.txt:2: unknown key 'colour'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IssueSources sources = fixture_issue_sources();
        c.damage(sources);
        try {
            pack_issue(sources);
            FAIL() << "no error";
        } catch (const PackError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Returns `line` repeated `count` times, each copy followed by a newline.
std::string lines(size_t count, const std::string& line) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += line + "\n";
    return text;
}

// Appends blank lines to the fixture's 40-line menu; for example 960 extra lines make 1000 menu
// lines.
std::string fixture_menu_with(size_t extra_lines) {
    const std::string menu(fixture_issue_sources().text("menu.txt"));
    return menu + lines(extra_lines, "");
}

// What the reader cannot show is refused with the file and line; what it can
// show just inside each limit packs. The fixture's menu.txt has one comment
// line, so menu line n is source line n + 1.
struct LimitCase {
    const char* name;
    const char* file;
    std::string text;
    const char* message;  // empty: packs
};

class PackIssueLimits : public ::testing::TestWithParam<LimitCase> {};

// An empty message means the sources must pack; otherwise the error must start with the message.
TEST_P(PackIssueLimits, RefusedWithFileAndLine) {
    IssueSources sources = fixture_issue_sources();
    sources.put_text(GetParam().file, GetParam().text);
    const std::string expected = GetParam().message;
    try {
        pack_issue(sources);
        EXPECT_TRUE(expected.empty()) << "packed, expected: " << expected;
    } catch (const PackError& e) {
        EXPECT_FALSE(expected.empty()) << e.what();
        EXPECT_TRUE(std::string(e.what()).starts_with(expected)) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackIssueLimits,
    ::testing::Values(LimitCase{"Menu1000Lines", "menu.txt", fixture_menu_with(960), ""},
                      LimitCase{"Menu1001Lines", "menu.txt", fixture_menu_with(961),
                                "menu.txt:1002: menu line 1,001 is here"},
                      LimitCase{"Menu65Pages", "menu.txt", fixture_menu_with(64 * 40 + 1 - 40),
                                "menu.txt:2562: menu page 65 begins"},
                      LimitCase{"Article99Pages", "articles/first.txt", lines(1979, "x"), ""},
                      LimitCase{"Article100Pages", "articles/first.txt", lines(1980, "x"),
                                "articles/first.txt:1980: an article holds at most 99 pages"},
                      LimitCase{"TabInArticle", "articles/first.txt", "ok\n  \tindented\n",
                                "articles/first.txt:2: a tab at byte 3"},
                      LimitCase{"TabInMenu", "menu.txt", "\tTab || article first\n" + lines(39, ""),
                                "menu.txt:1: a tab at byte 1"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// Writes the fixture to disk together with two unnamed files. draft.txt holds only a tab, which
// would be an error if it were read. The loaded sources must give the same archive as the
// in-memory fixture.
TEST(PackIssueSources, OnlyTheFilesTheSourcesNameAreRead) {
    zo63::testing::TempDir dir;
    for (const auto& [path, bytes] : fixture_issue_sources().files) write_file_if_changed(dir / path, bytes);
    write_file_if_changed(dir / "notes" / "big.bin", std::vector<uint8_t>(1 << 20, 7));
    write_file_if_changed(dir / "articles" / "draft.txt", {'\t'});  // named nowhere: not even checked
    const IssueSources sources = load_issue_sources(dir.path());
    const PackedIssue packed = pack_issue(sources);
    EXPECT_EQ(packed.archive, pack_issue(fixture_issue_sources()).archive);
    EXPECT_FALSE(sources.files.count("notes/big.bin"));
    EXPECT_FALSE(sources.files.count("articles/draft.txt"));
    EXPECT_EQ(sources.files.size(), fixture_issue_sources().files.size());
}

TEST(PackIssueErrors, CollectedAllUpToTheLimit) {
    IssueSources sources = fixture_issue_sources();
    sources.put_text("articles/first.txt", "ok\n\tone\nÖ\nok\n{X}\n");
    sources.put("buttons/dos.png", fixture_png(50, 35, 1));
    sources.put_text("menu.txt",
                     std::string(sources.text("menu.txt")) + std::string(32, 'x') + "\n{CEL NOPE}\n");
    std::vector<std::string> errors;
    PackOptions options;
    options.errors = &errors;
    EXPECT_THROW(pack_issue(sources, options), PackError);
    const std::vector<std::string> starts = {"menu.txt:", "articles/first.txt:2:", "articles/first.txt:3:",
                                             "articles/first.txt:5:", "buttons/dos.png:"};
    ASSERT_EQ(errors.size(), starts.size() + 1) << ::testing::PrintToString(errors);  // and the missing CEL
    for (size_t i = 0; i < starts.size(); ++i) EXPECT_TRUE(errors[i].starts_with(starts[i])) << errors[i];
    EXPECT_NE(errors.back().find("no picture cels/NOPE.png"), std::string::npos) << errors.back();

    errors.clear();
    // With a limit of 2, packing must stop with "stopped after 2 errors" and keep exactly two
    // messages.
    options.error_limit = 2;
    try {
        pack_issue(sources, options);
        FAIL() << "packed";
    } catch (const PackError& e) {
        EXPECT_STREQ(e.what(), "stopped after 2 errors");
    }
    EXPECT_EQ(errors.size(), 2u);
}

TEST(PackIssueSettings, MenuPaletteOverridesAndTitlePalette) {
    IssueSources sources = fixture_issue_sources();
    sources.put_text(
        "issue.txt",
        "# settings\nname = X\ntitle_palette = 1 2 3, 4 5 6, 7 8 9, 10 11 12, 13 14 15, 16 17 18\n"
        "menu_palette_set = 46: 6 6 6\n");
    const Issue issue = pack_issue(sources).issue;
    // The title palette values are kept as written, so byte 17 is 18. Menu entry 46 becomes 6,
    // while entry 47 keeps the fixture's 47 >> 2 = 11.
    EXPECT_EQ(issue.title_palette[17], 18);
    EXPECT_EQ(issue.menu_palette[3 * 46], 6);
    EXPECT_EQ(issue.menu_palette[3 * 47], 47 >> 2);
}

}  // namespace
}  // namespace zo63
