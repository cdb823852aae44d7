/*
 * Tests the reader's button bar: which screen point hits which button, which ButtonBar record each
 * button and look draws and where, what a damaged bar draws, how page position picks the look of
 * Prev and Next, and how press_button deals with a held mouse and the drawn pointer. Draw tests
 * run on a ReaderFixture showing the menu. They check that the record's rectangle carries
 * FIXTURE_BUTTON_COLOUR plus the record index, and that nothing outside it changed.
 */
#include <gtest/gtest.h>

#include <optional>

#include "reader/button_bar.h"
#include "reader/pointer.h"
#include "reader/reader_fixture.h"
#include "support/case_name.h"

namespace zo63::testing {
namespace {

// Record widths in the ButtonBar block, in record order.
constexpr int RECORD_WIDTH[14] = {35, 35, 73, 73, 52, 52, 35, 35, 36, 36, 62, 62, 35, 35};

// An empty button means the point must hit nothing.
struct HitCase {
    int x, y;
    std::optional<Button> button;
};

class ButtonHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(ButtonHit, ClickableArea) {
    const auto c = GetParam();
    EXPECT_EQ(button_at(c.x, c.y), c.button) << c.x << "," << c.y;
}

// Prev is drawn from x 62, but its clickable area starts at 63 and ends at 96, and covers y
// 430..463. The other buttons are probed at both ends in the same way.
INSTANTIATE_TEST_SUITE_P(Bar, ButtonHit,
                         ::testing::Values(HitCase{62, 440, std::nullopt}, HitCase{63, 440, BUTTON_PREV},
                                           HitCase{96, 440, BUTTON_PREV}, HitCase{97, 440, std::nullopt},
                                           HitCase{80, 429, std::nullopt}, HitCase{80, 430, BUTTON_PREV},
                                           HitCase{80, 463, BUTTON_PREV}, HitCase{80, 464, std::nullopt},
                                           HitCase{138, 440, std::nullopt}, HitCase{139, 440, BUTTON_NEXT},
                                           HitCase{173, 440, BUTTON_NEXT}, HitCase{204, 440, BUTTON_UP},
                                           HitCase{237, 440, BUTTON_UP}, HitCase{238, 440, std::nullopt},
                                           HitCase{272, 440, BUTTON_MUSIC}, HitCase{305, 440, BUTTON_MUSIC},
                                           HitCase{339, 440, BUTTON_SAVE}, HitCase{399, 440, BUTTON_SAVE},
                                           HitCase{425, 440, BUTTON_DOS}, HitCase{475, 440, BUTTON_DOS},
                                           HitCase{424, 440, std::nullopt}, HitCase{500, 440, BUTTON_COLOR},
                                           HitCase{571, 440, BUTTON_COLOR}, HitCase{572, 440, std::nullopt},
                                           HitCase{300, 200, std::nullopt}),
                         [](const auto& case_info) {
                             return case_name("X", case_info.param.x, "Y", case_info.param.y);
                         });

// The look's record index into the ButtonBar block and the left x the record is drawn at.
struct DrawCase {
    Button button;
    ButtonLook look;
    int left;
    int record;
};

class ButtonDraw : public ::testing::TestWithParam<DrawCase> {};

// Every pixel of rows 429..463 across the record's width must carry the record's fixture colour.
TEST_P(ButtonDraw, RecordOfTheLookAtTheBarPosition) {
    const auto c = GetParam();
    ReaderFixture f;
    f.show_menu();
    const auto before = f.screen();
    press_button(f.reader, c.button, c.look);
    const int width = RECORD_WIDTH[c.record];
    EXPECT_EQ(button_left_x(c.button), c.left);
    EXPECT_EQ(button_record_index(c.button, c.look), size_t(c.record));
    for (int y = 429; y < 464; ++y)
        for (int x = c.left; x < c.left + width; ++x)
            ASSERT_EQ(f.pixel(x, y), FIXTURE_BUTTON_COLOUR + c.record) << x << "," << y;
    // differences gives linear indices y*640+x, which are split back into x and y here.
    for (uint32_t at : ReaderFixture::differences(before, f.screen())) {
        const int x = at % 640, y = at / 640;
        ASSERT_TRUE(x >= c.left && x < c.left + width && y >= 429 && y < 464) << x << "," << y;
    }
}

std::string draw_case_name(const ::testing::TestParamInfo<DrawCase>& info) {
    // Indexed by the Button value, so this list must follow the enum's order.
    static const char* const BUTTONS[] = {"Prev", "Next", "Up", "Music", "Save", "Dos", "Color"};
    return case_name(BUTTONS[info.param.button],
                     info.param.look == ButtonLook::pressed ? "pressed" : "normal");
}

// Records come in normal and pressed pairs, in the order Prev, Color, Dos, Up, Next, Save, Music,
// so a button's pressed look is its normal record plus one.
INSTANTIATE_TEST_SUITE_P(Bar, ButtonDraw,
                         ::testing::Values(DrawCase{BUTTON_PREV, ButtonLook::normal, 62, 0},
                                           DrawCase{BUTTON_PREV, ButtonLook::pressed, 62, 1},
                                           DrawCase{BUTTON_COLOR, ButtonLook::normal, 499, 2},
                                           DrawCase{BUTTON_COLOR, ButtonLook::pressed, 499, 3},
                                           DrawCase{BUTTON_DOS, ButtonLook::normal, 424, 4},
                                           DrawCase{BUTTON_DOS, ButtonLook::pressed, 424, 5},
                                           DrawCase{BUTTON_UP, ButtonLook::normal, 203, 6},
                                           DrawCase{BUTTON_UP, ButtonLook::pressed, 203, 7},
                                           DrawCase{BUTTON_NEXT, ButtonLook::normal, 138, 8},
                                           DrawCase{BUTTON_NEXT, ButtonLook::pressed, 138, 9},
                                           DrawCase{BUTTON_SAVE, ButtonLook::normal, 338, 10},
                                           DrawCase{BUTTON_SAVE, ButtonLook::pressed, 338, 11},
                                           DrawCase{BUTTON_MUSIC, ButtonLook::normal, 271, 12},
                                           DrawCase{BUTTON_MUSIC, ButtonLook::pressed, 271, 13}),
                         draw_case_name);

TEST(ButtonDraw, DamagedBarDrawsNothing) {
    FixtureIssue fixture = FixtureIssue::standard(1, 0);
    ReaderFixture f(fixture);
    f.show_menu();
    f.issue.button_bar.resize(2025 + 100);  // record 1 cut short, the rest missing
    f.issue.button_bar[2025] = 0;           // and its header damaged
    const auto before = f.screen();
    press_button(f.reader, BUTTON_COLOR, ButtonLook::pressed);
    press_button(f.reader, BUTTON_PREV, ButtonLook::pressed);
    // Neither the damaged record nor the missing ones may change a pixel.
    EXPECT_EQ(f.screen(), before);
}

struct PageButtonsCase {
    int pages;
    uint8_t page;
    int next_record;  // 8 normal, 9 pressed
    int prev_record;  // 0 normal, 1 pressed
};

class PageButtons : public ::testing::TestWithParam<PageButtonsCase> {};

// The pressed look marks a button that cannot be used: Prev on the first page and Next on the
// last. With one page, both are pressed.
TEST_P(PageButtons, MenuPages) {
    const auto c = GetParam();
    ReaderFixture f(FixtureIssue::standard(c.pages, 0));
    f.show_menu();
    f.reader.menu.current_page = c.page;
    update_page_buttons(f.reader);
    // Samples the top-left pixel of each button: Next at 138, Prev at 62.
    EXPECT_EQ(f.pixel(138, 429), FIXTURE_BUTTON_COLOUR + c.next_record);
    EXPECT_EQ(f.pixel(62, 429), FIXTURE_BUTTON_COLOUR + c.prev_record);
}

TEST_P(PageButtons, ArticlePages) {
    const auto c = GetParam();
    ReaderFixture f;
    f.show_menu();
    // The article's last page is numbered from 0, hence pages - 1.
    f.reader.article_buffer.article_last_page = static_cast<uint8_t>(c.pages - 1);
    f.reader.article.article_page = c.page;
    update_article_buttons(f.reader);
    EXPECT_EQ(f.pixel(138, 429), FIXTURE_BUTTON_COLOUR + c.next_record);
    EXPECT_EQ(f.pixel(62, 429), FIXTURE_BUTTON_COLOUR + c.prev_record);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageButtons,
                         ::testing::Values(PageButtonsCase{12, 0, 8, 1}, PageButtonsCase{12, 11, 9, 0},
                                           PageButtonsCase{12, 5, 8, 0}, PageButtonsCase{1, 0, 9, 1}),
                         [](const auto& case_info) {
                             return case_name("Page", case_info.param.page, "of", case_info.param.pages);
                         });

// Both buttons are held and released after 5 polls. press_button must poll until they are up
// without drawing frames, and only then draw record 5, Dos pressed.
TEST(PressButton, WithAMouseWaitsUntilEveryButtonIsUp) {
    ReaderFixture f;
    f.show_menu();
    f.press(mouse_button::LEFT | mouse_button::RIGHT);
    f.release_after_polls(5);
    const uint64_t polls = f.frontend.polls();
    const uint64_t retraces = f.machine.retrace_count();
    press_button(f.reader, BUTTON_DOS, ButtonLook::pressed);
    EXPECT_EQ(f.machine.mouse.read().buttons, 0);
    EXPECT_GE(f.frontend.polls(), polls + 5);
    EXPECT_EQ(f.machine.retrace_count(), retraces);  // the wait does not draw frames
    EXPECT_EQ(f.pixel(424, 429), FIXTURE_BUTTON_COLOUR + 5);
}

// With no mouse there is no release to wait for, so no polls. Page 0 draws Prev pressed, record 1.
TEST(PressButton, WithoutAMouseDoesNotWait) {
    ReaderFixture f(FixtureIssue::standard(), {.mouse_installed = false});
    f.show_menu();
    const uint64_t polls = f.frontend.polls();
    update_page_buttons(f.reader);
    EXPECT_EQ(f.frontend.polls(), polls);
    EXPECT_EQ(f.pixel(62, 429), FIXTURE_BUTTON_COLOUR + 1);
}

TEST(PressButton, ThePointerOverAButtonIsNotDrawnOver) {
    ReaderFixture f;
    f.show_menu();
    draw_pointer(f.reader, 70, 440);  // over BUTTON_PREV
    press_button(f.reader, BUTTON_PREV, ButtonLook::pressed);
    // The pointer was taken off first; its saved block now holds the new look,
    // so the next draw elsewhere leaves the button whole.
    for (int y = 440; y < 456; ++y)
        for (int x = 70; x < 86; ++x) ASSERT_EQ(f.pixel(x, y), FIXTURE_BUTTON_COLOUR + 1);
    // Moving the pointer restores the block saved under it, and that block now holds the pressed
    // look, so the whole button from 62..96 by 429..463 stays record 1.
    draw_pointer(f.reader, 300, 200);
    for (int y = 429; y < 464; ++y)
        for (int x = 62; x < 97; ++x) ASSERT_EQ(f.pixel(x, y), FIXTURE_BUTTON_COLOUR + 1);
}

}  // namespace
}  // namespace zo63::testing
