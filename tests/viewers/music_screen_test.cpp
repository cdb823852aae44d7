// The music box: keys, clicks, choices, the buttons, the reproach when no
// music was asked for, and golden frames of the box and the reproach.
#include "viewers/music_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "drawing/selection_bar.h"
#include "music/mod_fixture.h"
#include "music/music.h"
#include "packer/text_sources.h"
#include "reader/button_bar.h"
#include "reader/menu_pages.h"
#include "reader/pointer.h"
#include "reader/reader_fixture.h"
#include "support/golden_frame.h"

namespace zo63::testing {
namespace {

// One thing the user does; the driver does one every GAP polls.
struct Step {
    // Only the fields that match kind are read: pressed for key, x and y for move, buttons for
    // press and click.
    enum Kind { key, move, press, release, click, probe } kind = key;
    Key pressed{};
    int x = 0, y = 0;
    uint16_t buttons = 0;
};

// Builds a key step from an ASCII value and a scan code.
Step key_step(uint8_t ascii, uint8_t scan_code) {
    return {Step::key, Key{ascii, scan_code}};
}
// LETTER is a key the box does not act on. PROBE records which row the bar is on instead of
// acting.
const Step DOWN = key_step(0, scan::DOWN), UP = key_step(0, scan::UP), ENTER = key_step(0x0D, scan::ENTER),
           ESC = key_step(0x1B, scan::ESC), LETTER = key_step('x', 0x2D), PROBE{Step::probe};
// The trailing buttons field stays 0.
Step move_to(int x, int y) {
    return {Step::move, {}, x, y};
}
// The buttons argument is a bit set: 1 is the left button, 2 the right, 3 both.
Step press(uint16_t buttons) {
    return {Step::press, {}, 0, 0, buttons};
}
const Step RELEASE{Step::release};
// The left button down for a single poll.
const Step CLICK{Step::click, {}, 0, 0, 1};

// Runs after the steps are used up and the box still has not closed.
struct BoxStuck {};

// The box's line that carries the selection bar (9 to 11), or none.
std::optional<int> bar_row(const ReaderFixture& f) {
    // Each text row is tested at one pixel just inside the bar's left edge and top. The first row
    // showing BAR_COLOUR is returned.
    for (int row = 0; row < 20; ++row)
        if (f.pixel(MUSIC_BAR_X + 1, MUSIC_TEXT_Y + MUSIC_LINE_PITCH * row + 1) == BAR_COLOUR) return row;
    return std::nullopt;
}

class MusicBoxTest : public ::testing::Test {
protected:
    // Polls between two steps. The first step runs at poll 40, so {PROBE, ESC} probes at poll 40
    // and presses Esc at poll 80.
    static constexpr int GAP = 40;

    void SetUp() override {
        // The box text is parsed from the issue's source file, so these tests follow whatever that
        // file says.
        std::ifstream in(std::string(ZO63_SOURCE_DIR) + "/issue-src/music_box.txt", std::ios::binary);
        const std::string source{std::istreambuf_iterator<char>(in), {}};
        std::vector<CelUse> cels;
        const MusicBox box = parse_music_box(source, "music_box.txt", cels);
        f.issue.music_menu_text = box.text;
        f.issue.music_rows = box.rows;
        // Two modules with different periods let the choice tests tell from the sound which tune
        // started.
        write_bytes(f.dir / std::string(MODULE_NAMES[0]), square_wave_mod(TUNE_0_PERIOD));
        write_bytes(f.dir / std::string(MODULE_NAMES[1]), square_wave_mod(TUNE_1_PERIOD));
        f.show_menu();
        // The pointer is moved before the baseline screen is taken. expect_menu_back masks out the
        // pointer's square at its current position.
        f.move(600, 300);
        draw_menu_page(f.reader);
        update_page_buttons(f.reader);
        show_highlight(f.reader);
        // This screen is the baseline that every test's closing check compares against.
        menu_before = f.screen();
    }

    void music_on(bool start_tune_0 = false) {
        // Enabling music without starting a tune leaves music_playing as it was. Without this call
        // a choice brings up the reproach instead.
        f.reader.music.music_enabled = 1;
        if (start_tune_0) start_music(f.reader.music, f.reader.machine, MODULE_NAMES[0]);
    }

    // Opens the box and plays the steps; returns the ProcessEnd code when the
    // program ended, none when the box closed.
    std::optional<int> run(const std::vector<Step>& steps) {
        size_t next = 0;
        int countdown = GAP, idle = 0;
        // The hook runs at every poll made inside run_music_screen: it always watches, and it
        // performs a step only when the countdown reaches zero.
        f.on_poll([&](Machine& m) {
            watch();
            if (--countdown > 0) return;
            countdown = GAP;
            if (next == steps.size()) {
                // Once the steps are used up, 200 more idle rounds (8000 polls) throw BoxStuck
                // rather than letting a box that never closes hang the test.
                if (++idle > 200) throw BoxStuck{};
                return;
            }
            perform(m, steps[next++]);
        });
        try {
            run_music_screen(f.reader);
        } catch (const ProcessEnd& end) {
            return end.code;
        }
        // The hook captures next, countdown, idle and steps by reference, so it is cleared before
        // those go out of scope.
        f.on_poll(nullptr);
        return std::nullopt;
    }

    void perform(Machine& m, const Step& step) {
        switch (step.kind) {
            case Step::key:
                m.keyboard.push(step.pressed);
                break;
            case Step::move:
                f.move(step.x, step.y);
                break;
            case Step::press:
                f.press(step.buttons);
                break;
            case Step::release:
                f.release();
                break;
            case Step::click:
                // A click holds the button for a single poll, unlike press and RELEASE, which are
                // GAP polls apart.
                f.press(step.buttons);
                f.release_after_polls(1);
                break;
            case Step::probe:
                // -1 records that no row showed the bar, e.g. because the box had already closed.
                probes.push_back(bar_row(f).value_or(-1));
                break;
        }
    }

    // At every poll: the box's look and the buttons' pressed looks seen.
    void watch() {
        // The view is checked at every poll, so a box that opens and closes between steps is still
        // seen.
        if (f.reader.view == View::music) views_music = true;
        for (int b = BUTTON_UP; b <= BUTTON_COLOR; ++b) {  // the page buttons change look with the page
            const auto button = static_cast<Button>(b);
            // The expected colour is the fixture's base button colour offset by the record index
            // of that button's pressed look.
            const auto colour = FIXTURE_BUTTON_COLOUR + button_record_index(button, ButtonLook::pressed);
            if (f.pixel(button_left_x(button) + 2, BUTTON_TOP + 2) == colour) pressed_seen.insert(button);
        }
    }

    // The menu came back as it was before the box opened (the pointer aside).
    void expect_menu_back() {
        EXPECT_EQ(f.reader.view, View::menu);
        const auto now = f.screen();
        size_t differing = 0;
        for (uint32_t at : ReaderFixture::differences(menu_before, now)) {
            // The screen is 640 bytes per row, so index 1290 is x=10, y=2.
            const int x = int(at % 640), y = int(at / 640);
            const auto& p = f.reader.pointer;
            // Differences inside the 16x16 square at the pointer's current position are not
            // counted.
            if (x >= p.pointer_x && x < p.pointer_x + 16 && y >= p.pointer_y && y < p.pointer_y + 16)
                continue;
            ++differing;
        }
        EXPECT_EQ(differing, 0u);
    }

    ReaderFixture f;
    std::vector<uint8_t> menu_before;
    std::vector<int> probes;
    std::set<Button> pressed_seen;
    bool views_music = false;
};

TEST_F(MusicBoxTest, OpensWithTheBoxAndTheBarOnTheFirstTune) {
    // The box closed, so run returns none; the probe at poll 40 finds the bar on row 9, the first
    // tune.
    EXPECT_FALSE(run({PROBE, ESC}));
    EXPECT_TRUE(views_music);
    EXPECT_EQ(probes, std::vector<int>{9});
    expect_menu_back();
}

struct KeyCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<int> bar_rows;
};

class MusicBoxKeys : public MusicBoxTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MusicBoxKeys, MoveTheBarOnlyOverTheChoices) {
    std::vector<Step> steps = GetParam().steps;
    // Esc is appended so every case ends with the box closed and run returns.
    steps.push_back(ESC);
    EXPECT_FALSE(run(steps));
    EXPECT_EQ(probes, GetParam().bar_rows);
    // Moving the bar alone must not start any music.
    EXPECT_EQ(f.reader.music.music_playing, 0) << "no choice was made";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MusicBoxKeys,
    ::testing::Values(KeyCase{"UpOnTheFirstTuneStays", {UP, PROBE}, {9}},
                      KeyCase{"DownTwice", {DOWN, PROBE, DOWN, PROBE}, {10, 11}},
                      KeyCase{"DownOnNoMusicStays", {DOWN, DOWN, DOWN, PROBE}, {11}},
                      KeyCase{"DownThenUp", {DOWN, UP, PROBE}, {9}},
                      KeyCase{"OtherKeysDoNothing", {LETTER, key_step(0, scan::F5), PROBE}, {9}}),
    [](const ::testing::TestParamInfo<KeyCase>& case_info) { return std::string(case_info.param.name); });

struct ChoiceCase {
    const char* name;
    bool playing_before;
    std::vector<Step> steps;
    uint8_t music_playing;
    int tune_heard;
};

class MusicBoxChoices : public MusicBoxTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(MusicBoxChoices, ChoosingStopsTheMusicAndStartsTheTune) {
    const ChoiceCase& c = GetParam();
    music_on(c.playing_before);
    std::vector<Step> steps = c.steps;
    // A probe that still finds the bar after the choice shows that choosing does not close the
    // box.
    steps.push_back(PROBE);  // the box is still open
    steps.push_back(ESC);
    EXPECT_FALSE(run(steps));
    EXPECT_NE(probes.back(), -1);
    EXPECT_EQ(f.reader.music.music_playing, c.music_playing);
    EXPECT_EQ(f.reader.music.selected_tune, 0) << "only F1 and F2 set it";
    // The sound player's first 4800 samples are compared with reference renders of each module;
    // tune stays -1 when neither matches.
    std::vector<int16_t> heard = render(f.machine.sound.player(), 4800);
    int tune = -1;
    if (heard == reference_render(square_wave_mod(TUNE_0_PERIOD), 4800)) tune = 0;
    if (heard == reference_render(square_wave_mod(TUNE_1_PERIOD), 4800)) tune = 1;
    EXPECT_EQ(tune, c.tune_heard);
    expect_menu_back();
}

// With playing_before false, music is enabled but no tune is started, so music_playing 0 means
// nothing was chosen. In the click cases the pointer's y picks the line; the bar's row plays no
// part.
INSTANTIATE_TEST_SUITE_P(
    Choices, MusicBoxChoices,
    ::testing::Values(
        ChoiceCase{"EnterOnTheFirstTune", false, {ENTER}, 1, 0},
        ChoiceCase{"SecondTuneWhileTheFirstPlays", true, {DOWN, ENTER}, 1, 1},
        ChoiceCase{"NoMusicStopsItAndTheBoxStays", true, {DOWN, DOWN, ENTER}, 0, -1},
        ChoiceCase{
            "ClickAtY280ChoosesTheBarsLine", false, {DOWN, move_to(300, 280), press(1), RELEASE}, 1, 1},
        ChoiceCase{"ClickAtY235IsOutside", false, {move_to(300, 235), press(1), RELEASE}, 0, -1},
        ChoiceCase{"ClickOnTheSecondTune", false, {move_to(300, 251), press(1), RELEASE}, 1, 1},
        ChoiceCase{"ClickRightOfTheChoicesDoesNothing", false, {move_to(471, 260), press(1), RELEASE}, 0, -1},
        ChoiceCase{"BothButtonsChoose", false, {move_to(300, 270), press(3), RELEASE}, 0, -1}),
    [](const ::testing::TestParamInfo<ChoiceCase>& case_info) { return std::string(case_info.param.name); });

TEST_F(MusicBoxTest, RightButtonAloneLeaves) {
    music_on();
    // The right button closes the box and leaves music_playing at 0 even with music enabled.
    EXPECT_FALSE(run({move_to(300, 250), press(2), RELEASE}));
    EXPECT_EQ(f.reader.music.music_playing, 0);
    expect_menu_back();
}

TEST_F(MusicBoxTest, NoteButtonClosesTheBox) {
    // The pointer position is on the note button; seeing its pressed look shows the click reached
    // it.
    EXPECT_FALSE(run({move_to(288, 446), press(1), RELEASE}));
    EXPECT_TRUE(pressed_seen.count(BUTTON_MUSIC));
    expect_menu_back();
}

TEST_F(MusicBoxTest, UpSaveAndColorOnlyShowTheirPress) {
    const uint8_t scheme = f.reader.menu.colour_scheme;
    // Each of the three clicks should only flash its button. The closing probe and Esc show the
    // box stayed open throughout.
    EXPECT_FALSE(run({move_to(220, 446), press(1), RELEASE, move_to(370, 446), press(1), RELEASE,
                      move_to(535, 446), press(1), RELEASE, PROBE, ESC}));
    EXPECT_EQ(pressed_seen, (std::set<Button>{BUTTON_UP, BUTTON_SAVE, BUTTON_COLOR}));
    EXPECT_EQ(probes, std::vector<int>{9}) << "the box stayed open";
    EXPECT_EQ(f.reader.menu.colour_scheme, scheme);
    expect_menu_back();
}

TEST_F(MusicBoxTest, DosButtonEndsTheProgramWithTheMusicStopped) {
    music_on(true);
    // The DOS button ends the program, so run returns the ProcessEnd code instead of none.
    EXPECT_EQ(run({move_to(450, 446), press(1), RELEASE}), 0);
    EXPECT_TRUE(pressed_seen.count(BUTTON_DOS));
    EXPECT_EQ(f.reader.music.music_playing, 0);
    EXPECT_FALSE(f.machine.sound.playing());
}

// Where the reproach's letters stand (the heading colour) and the box is gone.
void expect_reproach(const std::vector<uint8_t>& screen) {
    // Each heading-coloured pixel in rows 100 to 399 is counted: inside the strip 312 pixels wide
    // and 16 high at the reproach's position it counts as a letter, anywhere else it counts
    // against the test.
    size_t letters = 0, elsewhere = 0;
    for (int y = 100; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (screen[size_t(y) * 640 + x] != HEADING_COLOUR) continue;
            const bool inside = x >= MUSIC_REPROACH_X && x < MUSIC_REPROACH_X + 39 * 8 &&
                                y >= MUSIC_REPROACH_Y && y < MUSIC_REPROACH_Y + 16;
            ++(inside ? letters : elsewhere);
        }
    }
    // More than 100 letter pixels show that the text was drawn at all.
    EXPECT_GT(letters, 100u);
    EXPECT_EQ(elsewhere, 0u) << "the box's banner is gone";
}

struct ReproachCase {
    const char* name;
    std::vector<Step> steps;
};

class MusicBoxReproach : public MusicBoxTest, public ::testing::WithParamInterface<ReproachCase> {};

TEST_P(MusicBoxReproach, ShowsForAboutEightSecondsThenTheMenu) {
    // Music is not enabled in this fixture's tests unless music_on is called, so each case's
    // choice brings up the reproach.
    const uint64_t start = f.frontend.ticks();
    std::vector<uint8_t> during;
    EXPECT_FALSE(run(GetParam().steps));
    const uint64_t ticks = f.frontend.ticks() - start;
    // 20 retraces, then 7.53 to 8.00 seconds of the DOS clock.
    EXPECT_GE(ticks, 20u + 452u);
    // Upper bound: 20 plus 480 ticks, plus two step gaps of slack for when the choosing step and
    // the following polls land.
    EXPECT_LE(ticks, 20u + 480u + 2u * GAP);
    EXPECT_EQ(f.reader.music.music_playing, 0);
    expect_menu_back();
}

INSTANTIATE_TEST_SUITE_P(MusicOff, MusicBoxReproach,
                         ::testing::Values(ReproachCase{"Enter", {ENTER}},
                                           ReproachCase{"DownDownEnter", {DOWN, DOWN, ENTER}},
                                           ReproachCase{"ClickOnATune", {move_to(300, 250), CLICK}}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// The wait ends while any mouse button is down: a button still held from
// the choosing click leaves after the 20 retraces.
TEST_F(MusicBoxTest, ButtonStillHeldCutsTheReproachShort) {
    const uint64_t start = f.frontend.ticks();
    // RELEASE comes GAP polls after the press, so the button is still down when the reproach's
    // wait starts and cuts it after the 20 retraces.
    EXPECT_FALSE(run({move_to(300, 250), press(1), RELEASE}));
    EXPECT_GE(f.frontend.ticks() - start, 20u);
    EXPECT_LT(f.frontend.ticks() - start, 100u);
    expect_menu_back();
}

TEST_F(MusicBoxTest, ReproachStandsOnThePlainBackground) {
    std::vector<uint8_t> during;
    f.on_poll(nullptr);
    // Enter is queued before the box opens, so the first tune is chosen at once with music off and
    // the reproach follows.
    f.machine.keyboard.push(ENTER.pressed);
    int polls = 0;
    f.on_poll([&](Machine& m) {
        // At poll 2000 the reproach is showing; its screen is kept, and a letter key is pushed to
        // end the wait.
        if (++polls == 2000 && during.empty()) {
            during = f.screen();
            m.keyboard.push(LETTER.pressed);
        }
    });
    const uint64_t start = f.frontend.ticks();
    run_music_screen(f.reader);
    ASSERT_FALSE(during.empty());
    expect_reproach(during);
    EXPECT_LT(f.frontend.ticks() - start, 400u) << "the key cut the wait short";
    // The letter that ended the wait must not stay queued for the menu.
    EXPECT_FALSE(f.machine.key_waiting()) << "and was consumed";
    expect_menu_back();
}

TEST_F(MusicBoxTest, GoldenFramesOfTheBoxAndTheReproach) {
    Frame box, reproach;
    int polls = 0;
    // The queued Down moves the bar to the second tune before the first frame is taken at poll
    // 100.
    f.machine.keyboard.push(DOWN.pressed);
    f.on_poll([&](Machine& m) {
        ++polls;
        if (polls == 100) {
            m.vga.render(box);
            // Enter with music off replaces the box with the reproach. The second frame is taken
            // at poll 2000, and Esc then ends the wait.
            m.keyboard.push(ENTER.pressed);
        }
        if (polls == 2000) {
            m.vga.render(reproach);
            m.keyboard.push(ESC.pressed);
        }
    });
    run_music_screen(f.reader);
    EXPECT_TRUE(matches_golden("music/music_box", box));
    EXPECT_TRUE(matches_golden("music/music_reproach", reproach));
}

}  // namespace
}  // namespace zo63::testing
