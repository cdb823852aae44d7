// The menu's key table, one key per handle_menu_key call.
#include <gtest/gtest.h>

#include <vector>

#include "platform/keyboard.h"
#include "reader/button_bar.h"
#include "reader/menu_keys.h"
#include "reader/menu_loop.h"
#include "reader/menu_pages.h"
#include "reader/reader_fixture.h"

namespace zo63::testing {
namespace {

// Extended keys carry character 0 and only a scan code.
Key extended(uint8_t scan_code) {
    return Key{0, scan_code};
}

// The menu as run_menu opens it, then the highlight put on `entry`.
void open_menu_at(ReaderFixture& f, uint16_t entry) {
    f.show_menu();
    Reader& r = f.reader;
    r.menu.current_page = 0;
    update_page_buttons(r);
    draw_menu_page(r);
    // On standard contents the first entry is 4, because rows 0..3 are blank.
    select_first_entry(r);
    if (entry != r.menu.current_entry) move_highlight(r, entry);
}

void press_key(ReaderFixture& f, Key key) {
    f.machine.keyboard.push(key);
    // One key is queued, then exactly one handle_menu_key call takes it.
    handle_menu_key(f.reader);
}

struct MoveCase {
    const char* name;
    uint16_t from;
    uint8_t scan;
    uint16_t entry;  // current_entry afterwards
    uint8_t page;    // current_page afterwards
};

// Standard contents: every column has entries on rows 4..18, row 19 blank,
// rows 0..3 blank, separator, heading, separator; 12 pages.
const MoveCase MOVES[] = {
    {"DownToNextRow", 4, scan::DOWN, 5, 0},
    {"DownOnLastEntryOfColumn", 18, scan::DOWN, 18, 0},
    {"DownOnLastEntryOfRightColumn", 38, scan::DOWN, 38, 0},
    {"UpToPreviousRow", 5, scan::UP, 4, 0},
    {"UpBelowHeadingLines", 4, scan::UP, 4, 0},
    {"UpBelowHeadingOnPageTwo", 44, scan::UP, 44, 1},
    {"PageDownToColumnEnd", 5, scan::PAGE_DOWN, 18, 0},
    {"PageUpToColumnStart", 10, scan::PAGE_UP, 4, 0},
    {"PageUpOnColumnStart", 24, scan::PAGE_UP, 24, 0},
    {"RightToSameRowOfRightColumn", 5, scan::RIGHT, 25, 0},
    {"RightFromRightColumnTurnsPage", 25, scan::RIGHT, 45, 1},
    {"RightOnLastPageRightColumn", 465, scan::RIGHT, 465, 11},
    {"LeftFromLeftColumnTurnsBack", 45, scan::LEFT, 25, 0},
    {"LeftToSameRowOfLeftColumn", 25, scan::LEFT, 5, 0},
    {"LeftOnFirstPageLeftColumn", 5, scan::LEFT, 5, 0},
    {"HomeFromPageFour", 130, scan::HOME, 4, 0},
    {"HomeOnFirstPage", 10, scan::HOME, 10, 0},
    {"EndFromFirstPage", 10, scan::END, 444, 11},
    {"EndOnLastPage", 450, scan::END, 450, 11},
};

class MenuKeyMove : public ::testing::TestWithParam<MoveCase> {};

// Entries are numbered page*40 + column*20 + row. So Right from 5 reaches 25, and Right from 25
// reaches 45 on page 1. Home goes to entry 4 only from a later page, and End goes to the last
// page's first entry, 444 = 11*40 + 4.
TEST_P(MenuKeyMove, MovesTheHighlight) {
    const MoveCase& c = GetParam();
    ReaderFixture f;
    open_menu_at(f, c.from);
    press_key(f, extended(c.scan));
    EXPECT_EQ(f.reader.menu.current_entry, c.entry);
    EXPECT_EQ(f.reader.menu.current_page, c.page);
    // With 40 entries per page, the page must always be the one holding the highlight.
    EXPECT_EQ(f.reader.menu.current_entry / 40, c.page);
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuKeyMove, ::testing::ValuesIn(MOVES),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// A contents with particular columns on page 0 (the rest standard).
FixtureIssue shaped_issue() {
    // Line indices follow the entry numbering: 27 is page 0, right column, row 7; 19 and 20 become
    // entries at the bottom of the left column and the top of the right; 64..78 are page 1's right
    // column, rows 4..18; 45 is page 1, left column, row 5.
    FixtureIssue fixture = FixtureIssue::standard(3, 0);
    fixture.set_line(27, "");  // right neighbour of 7 blank
    fixture.set_line(19, "Row nineteen", ENTRY_ARTICLE, ITEM_ARTICLE);
    fixture.set_line(20, "Right row zero", ENTRY_ARTICLE, ITEM_ARTICLE);
    for (size_t line = 64; line <= 78; ++line) fixture.set_line(line, "");  // page 1 right column empty
    fixture.set_line(45, "");                                               // page 1 row 5 blank
    fixture.set_line(0, "Line zero", ENTRY_ARTICLE, ITEM_ARTICLE);
    return fixture;
}

// From 85, Left would reach 65, which is blank, so the highlight takes page 1's first entry, 44.
// From 50, Right finds page 1's right column empty and turns to page 2's first entry, 84.
const MoveCase SHAPED_MOVES[] = {
    {"DownStopsAtEntryNineteen", 19, scan::DOWN, 19, 0},
    {"UpCrossesIntoLeftColumn", 20, scan::UP, 19, 0},
    {"DownFromEighteenReachesNineteen", 18, scan::DOWN, 19, 0},
    {"RightOverBlankNeighbourTakesFirstOfColumn", 7, scan::RIGHT, 20, 0},
    {"LeftFromTwentyStays", 20, scan::LEFT, 20, 0},
    {"RightIntoEmptyColumnTurnsPage", 50, scan::RIGHT, 84, 2},
    {"RightOntoBlankRowTakesFirstOfPage", 25, scan::RIGHT, 44, 1},
    {"LeftOntoBlankRowTakesFirstOfPage", 85, scan::LEFT, 44, 1},
};

class ShapedKeyMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ShapedKeyMove, MovesTheHighlight) {
    const MoveCase& c = GetParam();
    ReaderFixture f(shaped_issue());
    open_menu_at(f, c.from);
    press_key(f, extended(c.scan));
    EXPECT_EQ(f.reader.menu.current_entry, c.entry);
    EXPECT_EQ(f.reader.menu.current_page, c.page);
}

INSTANTIATE_TEST_SUITE_P(Keys, ShapedKeyMove, ::testing::ValuesIn(SHAPED_MOVES),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

struct MusicCase {
    const char* name;
    // Music state before the key is enabled, playing and selected tune; after it, playing and
    // selected tune.
    uint8_t enabled, playing, tune;
    uint8_t scan;
    uint8_t playing_after, tune_after;
};

// F1 picks tune 0 and F2 tune 1, both starting playback; F3 stops it but keeps the tune. With
// music disabled, F1 and F2 change nothing.
const MusicCase MUSIC[] = {
    {"F1PlaysFirstTune", 1, 1, 1, scan::F1, 1, 0},
    {"F1RestartsFirstTune", 1, 1, 0, scan::F1, 1, 0},
    {"F2PlaysSecondTune", 1, 0, 0, scan::F2, 1, 1},
    {"F1WithMusicOffDoesNothing", 0, 0, 1, scan::F1, 0, 1},
    {"F2WithMusicOffDoesNothing", 0, 0, 0, scan::F2, 0, 0},
    {"F3Silences", 1, 1, 1, scan::F3, 0, 1},
    {"F3WhenSilentIsHarmless", 1, 0, 1, scan::F3, 0, 1},
};

class MenuMusicKey : public ::testing::TestWithParam<MusicCase> {};

// A music key must leave the highlight on 5 and every pixel unchanged.
TEST_P(MenuMusicKey, ChangesOnlyTheMusic) {
    const MusicCase& c = GetParam();
    ReaderFixture f;
    open_menu_at(f, 5);
    f.reader.music.music_enabled = c.enabled;
    f.reader.music.music_playing = c.playing;
    f.reader.music.selected_tune = c.tune;
    const auto before = f.screen();
    press_key(f, extended(c.scan));
    EXPECT_EQ(f.reader.music.music_playing, c.playing_after);
    EXPECT_EQ(f.reader.music.selected_tune, c.tune_after);
    EXPECT_EQ(f.reader.menu.current_entry, 5);
    EXPECT_TRUE(ReaderFixture::differences(before, f.screen()).empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuMusicKey, ::testing::ValuesIn(MUSIC),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// Three Downs are queued; only one moves the highlight, from 4 to 5, and the other two are gone
// from the keyboard.
TEST(MenuKeys, OneKeyPerCallAndTheRestDiscarded) {
    ReaderFixture f;
    open_menu_at(f, 4);
    f.machine.keyboard.push(extended(scan::DOWN));
    f.machine.keyboard.push(extended(scan::DOWN));
    f.machine.keyboard.push(extended(scan::DOWN));
    handle_menu_key(f.reader);
    EXPECT_EQ(f.reader.menu.current_entry, 5);
    EXPECT_FALSE(f.machine.keyboard.key_waiting());
}

TEST(MenuKeys, EveryCallClearsTheArticleFlag) {
    ReaderFixture f;
    open_menu_at(f, 4);
    f.reader.article.in_article = 1;
    // in_article is cleared even with no key waiting.
    handle_menu_key(f.reader);
    EXPECT_EQ(f.reader.article.in_article, 0);
}

TEST(MenuKeys, UnknownKeysAreIgnored) {
    ReaderFixture f;
    open_menu_at(f, 6);
    const auto before = f.screen();
    // 'a', space, F5 and F12 are not in the table, so neither the highlight nor the screen may
    // change.
    for (Key key : {Key{'a', 0x1E}, Key{' ', scan::SPACE}, extended(scan::F5), extended(scan::F12)}) {
        press_key(f, key);
        EXPECT_EQ(f.reader.menu.current_entry, 6);
    }
    EXPECT_TRUE(ReaderFixture::differences(before, f.screen()).empty());
}

TEST(MenuKeys, EscEndsTheProgramInTextMode) {
    ReaderFixture f;
    open_menu_at(f, 4);
    f.machine.keyboard.push(Key{KEY_ESC, scan::ESC});
    // Esc ends the program by throwing ProcessEnd with code 0, after the display has been put back
    // in text mode.
    try {
        handle_menu_key(f.reader);
        FAIL() << "Esc returned";
    } catch (const ProcessEnd& end) {
        EXPECT_EQ(end.code, 0);
    }
    EXPECT_EQ(f.machine.vga.mode(), VideoMode::text);
}

TEST(MenuKeys, EndThenHomeShowsPageOneWithPreviousButtonDisabled) {
    ReaderFixture f;
    open_menu_at(f, 10);
    press_key(f, extended(scan::END));
    press_key(f, extended(scan::HOME));
    EXPECT_EQ(f.reader.menu.current_page, 0);
    EXPECT_EQ(f.reader.menu.current_entry, 4);
    // Points inside Prev and Next: back on page 0, Prev must show pressed and Next normal.
    EXPECT_EQ(f.pixel(80, 445),
              FIXTURE_BUTTON_COLOUR + button_record_index(BUTTON_PREV, ButtonLook::pressed));
    EXPECT_EQ(f.pixel(150, 445),
              FIXTURE_BUTTON_COLOUR + button_record_index(BUTTON_NEXT, ButtonLook::normal));
}

}  // namespace
}  // namespace zo63::testing
