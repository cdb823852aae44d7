/*
 * Tests mouse setup and the on-screen pointer. Mouse setup covers driver ranges, speed saving and
 * restoring, and the absent-mouse path. The pointer tests cover drawing and erasing a 16×16 image
 * at clamped positions, choosing the image by screen zone, and polling in menu, save and list
 * modes. Tests move or press the fixture's mouse, call a poll routine, then compare the screen
 * with a capture taken before. pointer_shown treats image pixel 0 as transparent. changes_only_in
 * limits every changed pixel to the pointer's 16×16 block. Menu and save polls also move the
 * highlight when a moved pointer is over a typed row, so these tests draw a menu page and show a
 * bar first.
 */
#include "reader/pointer.h"

#include <gtest/gtest.h>

#include "reader/menu_pages.h"
#include "reader/reader_fixture.h"
#include "support/case_name.h"

namespace zo63::testing {
namespace {

// Whether the screen shows pointer image k at (x, y) over `under`.
::testing::AssertionResult pointer_shown(const ReaderFixture& f, const std::vector<uint8_t>& under, int image,
                                         int x, int y) {
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            const uint8_t p = fixture_pointer_pixel(image, r, c);
            // A zero image pixel leaves the captured screen showing. The capture is indexed as
            // row·640 + column.
            const uint8_t want = p ? p : under[(y + r) * 640 + x + c];
            if (f.pixel(x + c, y + r) != want)
                return ::testing::AssertionFailure()
                       << "image " << image << " pixel (" << x + c << "," << y + r << ") is "
                       << int(f.pixel(x + c, y + r)) << ", not " << int(want);
        }
    return ::testing::AssertionSuccess();
}

// Positions where `after` differs from `before`, all inside the 16x16 block at (x, y)?
::testing::AssertionResult changes_only_in(const std::vector<uint8_t>& before,
                                           const std::vector<uint8_t>& after, int x, int y) {
    for (uint32_t at : ReaderFixture::differences(before, after)) {
        // differences gives linear indices into the 640-wide screen.
        const int px = at % 640, py = at / 640;
        if (px < x || px >= x + 16 || py < y || py >= y + 16)
            return ::testing::AssertionFailure() << "stray pixel at (" << px << "," << py << ")";
    }
    return ::testing::AssertionSuccess();
}

TEST(InitMouse, SetsRangesSpeedAndPosition) {
    ReaderFixture f;
    f.machine.mouse.set_speed({40, 30, 20});
    init_mouse(f.reader);
    const PointerState& p = f.reader.pointer;
    EXPECT_EQ(p.mouse_present, 1);
    EXPECT_EQ(p.saved_mouse_speed.horizontal, 40);
    EXPECT_EQ(p.saved_mouse_speed.vertical, 30);
    EXPECT_EQ(p.saved_mouse_speed.double_speed_threshold, 20);
    // The ranges are twice the last pointer position: 1248 = 2·624 and 928 = 2·464.
    EXPECT_EQ(f.machine.mouse.x_max(), 1248);
    EXPECT_EQ(f.machine.mouse.y_max(), 928);
    EXPECT_EQ(f.machine.mouse.speed().horizontal, 150);
    EXPECT_EQ(f.machine.mouse.speed().vertical, 150);
    EXPECT_EQ(f.machine.mouse.speed().double_speed_threshold, 150);
    // The driver's reset put it at (320, 100) in its units.
    EXPECT_EQ(p.pointer_x, 160);
    EXPECT_EQ(p.pointer_y, 50);
    // The speeds saved before setup (40, 30, 20) must come back.
    restore_mouse_speed(f.reader);
    EXPECT_EQ(f.machine.mouse.speed().horizontal, 40);
    EXPECT_EQ(f.machine.mouse.speed().double_speed_threshold, 20);
}

TEST(InitMouse, WithoutAMouseTheStepsAreStillMade) {
    ReaderFixture f(FixtureIssue::standard(), {.mouse_installed = false});
    init_mouse(f.reader);
    EXPECT_EQ(f.reader.pointer.mouse_present, 0);
    // With no mouse, ranges and speed are still set. mouse_present is 0, so restore_mouse_speed
    // puts nothing back.
    EXPECT_EQ(f.machine.mouse.x_max(), 1248);
    EXPECT_EQ(f.machine.mouse.speed().horizontal, 150);
    restore_mouse_speed(f.reader);
    EXPECT_EQ(f.machine.mouse.speed().horizontal, 150);  // nothing restored without a mouse
}

TEST(Pointer, WithoutAMouseNothingIsDrawnAndNoButtonReported) {
    ReaderFixture f(FixtureIssue::standard(), {.mouse_installed = false});
    f.show_menu();
    const auto before = f.screen();
    f.press(mouse_button::LEFT);
    // The left press is never seen, and neither drawing nor erasing touches the screen.
    const PointerPoll poll = poll_menu_pointer(f.reader);
    EXPECT_EQ(poll.buttons, 0);
    draw_pointer(f.reader, 300, 200);
    erase_pointer(f.reader);
    EXPECT_EQ(f.screen(), before);
}

TEST(Pointer, ReachesTheCornerAndStaysOnScreen) {
    ReaderFixture f;
    f.show_menu();
    const auto under = f.screen();
    f.move(700, 700);
    const PointerPoll poll = poll_pointer(f.reader);
    // Positions are held to 640−16 and 480−16, so the whole 16×16 image stays on screen.
    EXPECT_EQ(poll.x, 624);
    EXPECT_EQ(poll.y, 464);
    EXPECT_TRUE(pointer_shown(f, under, POINTER_ARROW, 624, 464));
}

TEST(Pointer, PositionsOffTheRangeAreHeldOnScreen) {
    ReaderFixture f;
    f.show_menu();
    const auto under = f.screen();
    // draw_pointer clamps both ways: x 900 becomes 624 and y −20 becomes 0. Erasing then restores
    // the capture.
    draw_pointer(f.reader, 900, -20);
    EXPECT_TRUE(pointer_shown(f, under, POINTER_ARROW, 624, 0));
    erase_pointer(f.reader);
    EXPECT_EQ(f.screen(), under);
}

struct ImageCase {
    int x, y;
    int image;
};

class PointerImageChoice : public ::testing::TestWithParam<ImageCase> {};

TEST_P(PointerImageChoice, ByPosition) {
    const auto c = GetParam();
    ReaderFixture f;
    f.show_menu();
    const auto under = f.screen();
    f.move(c.x, c.y);
    poll_pointer(f.reader);
    EXPECT_TRUE(pointer_shown(f, under, c.image, c.x, c.y));
}

// The PREV image shows for x ≤ 10 with y from 100 to 400. The NEXT image shows for x ≥ 620. Just
// outside those limits, at y 99 or 401, x 11 or 619, the arrow shows.
INSTANTIATE_TEST_SUITE_P(Zones, PointerImageChoice,
                         ::testing::Values(ImageCase{5, 100, POINTER_PREV}, ImageCase{5, 99, POINTER_ARROW},
                                           ImageCase{5, 401, POINTER_ARROW}, ImageCase{10, 400, POINTER_PREV},
                                           ImageCase{11, 200, POINTER_ARROW},
                                           ImageCase{620, 200, POINTER_NEXT},
                                           ImageCase{619, 200, POINTER_ARROW},
                                           ImageCase{624, 400, POINTER_NEXT}, ImageCase{0, 0, POINTER_ARROW}),
                         [](const auto& case_info) {
                             return case_name("X", case_info.param.x, "Y", case_info.param.y);
                         });

TEST(Pointer, DiskPointerInSaveMode) {
    ReaderFixture f;
    f.show_menu();
    const auto under = f.screen();
    // Save mode shows the disk image even in the PREV zone.
    f.move(5, 200);  // the disk shape even in the edge zone
    poll_save_pointer(f.reader);
    EXPECT_TRUE(pointer_shown(f, under, POINTER_DISK, 5, 200));
}

class BankBoundary : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(BankBoundary, DrawnSavedAndErasedWhole) {
    const auto [x, y] = GetParam();
    ReaderFixture f;
    f.show_menu();
    const auto before = f.screen();
    draw_pointer(f.reader, x, y);
    EXPECT_TRUE(pointer_shown(f, before, POINTER_ARROW, x, y));
    EXPECT_TRUE(changes_only_in(before, f.screen(), x, y));
    // Moving must restore the old spot, so only the new block may differ from the start.
    draw_pointer(f.reader, 300, 300);  // moves away: the old place comes back
    EXPECT_TRUE(changes_only_in(before, f.screen(), 300, 300));
    erase_pointer(f.reader);
    EXPECT_EQ(f.screen(), before);
}

INSTANTIATE_TEST_SUITE_P(FirstBoundary, BankBoundary,
                         ::testing::Values(std::pair{250, 102},  // inside the first row
                                           std::pair{400, 95},   // between rows 6 and 7
                                           std::pair{624, 464}, std::pair{0, 0}),
                         [](const auto& case_info) {
                             return case_name("X", case_info.param.first, "Y", case_info.param.second);
                         });

// With the highlight on row 4, the first poll draws the pointer. A second poll with no movement
// must change no pixel and keep the stored position.
TEST(Pointer, APollThatDoesNotMoveLeavesTheScreenUnchanged) {
    ReaderFixture f;
    f.show_menu();
    draw_menu_page(f.reader);
    f.reader.menu.current_entry = 4;
    show_highlight(f.reader);
    f.move(250, 102);
    poll_menu_pointer(f.reader);
    const auto once = f.screen();
    const PointerPoll again = poll_menu_pointer(f.reader);
    EXPECT_EQ(f.screen(), once);
    EXPECT_EQ(again.x, 250);
    EXPECT_EQ(f.reader.pointer.pointer_x, 250);
    EXPECT_EQ(f.reader.pointer.pointer_y, 102);
}

TEST(Pointer, EachPollWaitsForOneRetrace) {
    ReaderFixture f;
    f.show_menu();
    const auto start = f.machine.retrace_count();
    poll_pointer(f.reader);
    poll_menu_pointer(f.reader);
    poll_save_pointer(f.reader);
    // Each of the three poll kinds waits for exactly one retrace.
    EXPECT_EQ(f.machine.retrace_count(), start + 3);
}

TEST(Pointer, PollPointerKeepsTheLastMenuPosition) {
    ReaderFixture f;
    f.show_menu();
    f.move(100, 100);
    poll_menu_pointer(f.reader);
    f.move(200, 300);
    const PointerPoll poll = poll_pointer(f.reader);
    EXPECT_EQ(poll.x, 200);
    // poll_pointer reports the new x but leaves pointer_x at the last menu poll's value.
    EXPECT_EQ(f.reader.pointer.pointer_x, 100);
}

TEST(Pointer, ButtonsAsTheDriverReportsThem) {
    ReaderFixture f;
    f.show_menu();
    f.press(mouse_button::LEFT | mouse_button::RIGHT);
    // The button bits are passed through as the driver gives them: LEFT|RIGHT is 3.
    EXPECT_EQ(poll_menu_pointer(f.reader).buttons, 3);
}

struct HoverCase {
    int x, y;
    uint16_t entry_after;  // from entry 5 on page 0
};

class Hover : public ::testing::TestWithParam<HoverCase> {};

TEST_P(Hover, MovesTheHighlightToTheEntryUnderThePointer) {
    const auto c = GetParam();
    ReaderFixture f;
    f.show_menu();
    draw_menu_page(f.reader);
    f.reader.menu.current_entry = 5;
    show_highlight(f.reader);
    f.move(c.x, c.y);
    poll_menu_pointer(f.reader);
    EXPECT_EQ(f.reader.menu.current_entry, c.entry_after);
    // Entries with entry % 40 ≥ 20 are in the right column, whose bar starts at x 320.
    EXPECT_EQ(f.reader.menu.highlight_column, c.entry_after % 40 >= 20 ? 320 : 10);
}

// The row is (y−100)/16. At y 170 that is row 4, so x 310 gives entry 4 and x 311 gives entry 24.
// Row 18 at x 618 gives 20 + 18 = 38. y 400 would be row 19, which hover ignores. x 11 and x 619
// leave entry 5 in place, as does y 100.
INSTANTIATE_TEST_SUITE_P(
    Band, Hover,
    ::testing::Values(HoverCase{310, 170, 4}, HoverCase{311, 170, 24},  // columns split at 310
                      HoverCase{320, 150, 5},                           // row 3: a separator, no entry
                      HoverCase{200, 133, 5},                           // row 2: a heading
                      HoverCase{12, 390, 18}, HoverCase{11, 390, 5},    // x must exceed 11
                      HoverCase{618, 390, 38}, HoverCase{619, 390, 5},  // and stay below 619
                      HoverCase{620, 200, 5},                           // the NEXT zone
                      HoverCase{300, 399, 18}, HoverCase{300, 400, 5},  // rows 0..18 only
                      HoverCase{300, 100, 5}),
    [](const auto& case_info) { return case_name("X", case_info.param.x, "Y", case_info.param.y); });

TEST(Hover, HighlightFollowsAndTheOldBarIsGone) {
    ReaderFixture f;
    f.show_menu();
    draw_menu_page(f.reader);
    const auto page = f.screen();
    f.reader.menu.current_entry = 5;
    show_highlight(f.reader);
    // (300−100)/16 = 12, and the right column gives 20 + 12 = 32.
    f.move(400, 300);  // right column row 12: entry 32
    poll_menu_pointer(f.reader);
    ASSERT_EQ(f.reader.menu.current_entry, 32);
    // Row 5's bar is gone: its block shows the page again.
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 300; ++c) ASSERT_EQ(f.pixel(10 + c, 180 + r), page[(180 + r) * 640 + 10 + c]);
}

TEST(Hover, APointerThatDidNotMoveLeavesTheHighlight) {
    ReaderFixture f;
    f.show_menu();
    draw_menu_page(f.reader);
    f.reader.menu.current_entry = 5;
    show_highlight(f.reader);
    f.move(300, 170);
    poll_menu_pointer(f.reader);
    ASSERT_EQ(f.reader.menu.current_entry, 4);
    // A key moves the highlight; the pointer stays over row 4.
    hide_highlight(f.reader);
    // A key has moved the highlight, so a poll with the pointer unmoved must not pull it back to
    // row 4.
    f.reader.menu.current_entry = 7;
    show_highlight(f.reader);
    poll_menu_pointer(f.reader);
    EXPECT_EQ(f.reader.menu.current_entry, 7);
}

TEST(Hover, SaveModeFollowsToo) {
    ReaderFixture f;
    f.show_menu();
    draw_menu_page(f.reader);
    f.reader.menu.current_entry = 5;
    show_highlight(f.reader);
    f.move(311, 170);
    poll_save_pointer(f.reader);
    // x 311 at y 170 is right column, row 4, so entry 24.
    EXPECT_EQ(f.reader.menu.current_entry, 24);
}

TEST(Hover, ThePointerLeavesNoTraceOfTheOldBar) {
    ReaderFixture f, expected;
    for (ReaderFixture* r : {&f, &expected}) {
        r->show_menu();
        draw_menu_page(r->reader);
    }
    expected.reader.menu.current_entry = 6;
    show_highlight(expected.reader);
    f.reader.menu.current_entry = 5;
    show_highlight(f.reader);
    // At y 182 the pointer covers both row 5's bar and row 6's. The pixels saved under it must not
    // bring row 5's bar back once it moves and is erased.
    f.move(100, 182);  // over the bars of rows 5 and 6
    poll_menu_pointer(f.reader);
    f.move(100, 197);  // row 6
    poll_menu_pointer(f.reader);
    ASSERT_EQ(f.reader.menu.current_entry, 6);
    erase_pointer(f.reader);
    EXPECT_TRUE(ReaderFixture::differences(f.screen(), expected.screen()).empty());
}

struct ListCase {
    int x, y;
    uint16_t item_after;  // from item 9
};

class ListHover : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListHover, MovesTheListsBar) {
    const auto c = GetParam();
    ReaderFixture f;
    f.show_menu();
    // Items 9, 10 and 11 are choices. The remaining rows, up to the twentieth, are not.
    const std::array<uint8_t, 20> rows = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1};
    uint16_t current = 9;
    std::vector<std::string> calls;
    PointerList list{rows, &current, [&] { calls.push_back("off " + std::to_string(current)); },
                     [&] { calls.push_back("on " + std::to_string(current)); }};
    f.move(c.x, c.y);
    poll_list_pointer(f.reader, list);
    EXPECT_EQ(current, c.item_after);
    if (c.item_after != 9) {
        EXPECT_EQ(calls, (std::vector<std::string>{"off 9", "on " + std::to_string(c.item_after)}));
    } else {
        EXPECT_TRUE(calls.empty());
    }
}

// List rows are 15 pixels from y 100, so y 100 + 15·11 + 14 is the last line of item 11. Item 12
// is no choice and x must lie in 171..469.
INSTANTIATE_TEST_SUITE_P(Band, ListHover,
                         ::testing::Values(ListCase{300, 100 + 15 * 10, 10},
                                           ListCase{300, 100 + 15 * 11 + 14, 11},
                                           ListCase{300, 100 + 15 * 12, 9},   // not a choice
                                           ListCase{170, 100 + 15 * 10, 9},   // x must exceed 170
                                           ListCase{469, 100 + 15 * 10, 10},  // and stay below 470
                                           ListCase{470, 100 + 15 * 10, 9}, ListCase{300, 399, 9}),
                         [](const auto& case_info) {
                             return case_name("X", case_info.param.x, "Y", case_info.param.y);
                         });

}  // namespace
}  // namespace zo63::testing
