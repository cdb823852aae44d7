// Bad input and faults that no other suite drives through the whole program:
// damaged entries opened from the menu, the window closed inside the article
// and the music box, a module file cut short, a current directory that cannot
// hold files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "music/mod_fixture.h"
#include "platform/dos_files.h"
#include "platform/machine.h"
#include "platform/virtual_frontend.h"
#include "reader/button_bar.h"
#include "shell/startup_fixture.h"
#include "support/case_name.h"

namespace zo63::testing {
namespace {

using Bytes = std::vector<uint8_t>;
using PackedIssue = std::pair<Issue, Bytes>;

const Bytes TRIDENT_MUSIC_ON = {2, 1, 0x5D, 0};

StartupOptions with_card(int quit_after_state = -1) {
    StartupOptions options;
    options.sound_card = true;
    options.quit_after_state = quit_after_state;
    return options;
}

std::string click_button(Button button) {
    return "click left " + std::to_string(button_left_x(button) + 20) + " 440\nwait 10\n";
}

// What every way out leaves: text mode, the music stopped, the store freed.
void expect_text_mode_and_silence(const StartupRun& run) {
    EXPECT_EQ(run.machine().vga.mode(), VideoMode::text);
    EXPECT_FALSE(run.machine().sound.playing());
    EXPECT_FALSE(run.reader().store.allocated());
}

// --- damaged entries, opened from the menu ---------------------------------

void offsets_past_the_end(PackedIssue& packed) {
    for (uint32_t& offset : packed.first.entry_offsets)
        if (offset != 0) offset = packed.first.archive_size + 100;
}

void offsets_one_before_the_end(PackedIssue& packed) {
    for (uint32_t& offset : packed.first.entry_offsets)
        if (offset != 0) offset = packed.first.archive_size - 1;
}

// Flips bits a few bytes into every entry's stream (its header and codes).
void flipped_bits(PackedIssue& packed) {
    for (const uint32_t offset : packed.first.entry_offsets) {
        if (offset == 0) continue;
        for (const uint32_t at : {offset + 2, offset + 9, offset + 31})
            if (at < packed.second.size()) packed.second[at] ^= 0x5A;
    }
}

// Every entry's stream points at the archive's last bytes, so it runs out.
void streams_cut_short(PackedIssue& packed) {
    for (uint32_t& offset : packed.first.entry_offsets)
        if (offset != 0) offset = packed.first.archive_size - 6;
}

struct DamageCase {
    const char* name;
    std::function<void(PackedIssue&)> damage;
};

class DamagedEntry : public ::testing::TestWithParam<DamageCase> {};

// Opening the entry shows what could be read (or nothing), the menu comes
// back, and Esc ends the run in text mode with code 0.
TEST_P(DamagedEntry, OpensWithoutHarmAndTheMenuComesBack) {
    PackedIssue packed = packed_startup_issue();
    GetParam().damage(packed);
    StartupRun run(with_card(), std::move(packed));
    run.put_file("ZO#63.CFG", TRIDENT_MUSIC_ON);
    EXPECT_EQ(
        run.play("wait 600\nstate\nkey Enter\nwait 30\nstate\nkey Esc\nwait 30\nstate\nkey Esc\nwait 10\n"),
        0);
    const auto states = run.states();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0].view(), "menu");
    EXPECT_NE(states[1].view(), "menu") << "the entry was opened";
    EXPECT_EQ(states[2].view(), "menu");
    expect_text_mode_and_silence(run);
}

INSTANTIATE_TEST_SUITE_P(Faults, DamagedEntry,
                         ::testing::Values(DamageCase{"OffsetPastTheEnd", offsets_past_the_end},
                                           DamageCase{"OffsetOnTheLastByte", offsets_one_before_the_end},
                                           DamageCase{"FlippedBits", flipped_bits},
                                           DamageCase{"StreamCutShort", streams_cut_short}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// --- the window closed inside a screen --------------------------------------

struct ClosedCase {
    const char* name;
    std::string open;  // script that opens the screen
    const char* view;
};

class WindowClosed : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(WindowClosed, InsideTheScreenEndsInTextModeWithCodeZero) {
    StartupRun run(with_card(1));
    run.put_file("ZO#63.CFG", TRIDENT_MUSIC_ON);
    const Bytes config = *run.file("ZO#63.CFG");
    EXPECT_EQ(run.play("wait 600\nstate\n" + GetParam().open + "state\nwait 5\nstate\n"), 0);
    const auto states = run.states();
    ASSERT_EQ(states.size(), 2u) << "the run ended at the closed window";
    EXPECT_EQ(states[1].view(), GetParam().view);
    expect_text_mode_and_silence(run);
    EXPECT_EQ(run.file("ZO#63.CFG"), config);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowClosed,
                         ::testing::Values(ClosedCase{"Article", "key Enter\nwait 5\n", "article"},
                                           ClosedCase{"MusicBox", click_button(BUTTON_MUSIC), "music"}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// --- a module file cut short ------------------------------------------------

class ShortModule : public ::testing::TestWithParam<size_t> {};

// Whatever part of the module is there, the card plays it or silence: the
// load never reads past the bytes and the player keeps running.
TEST_P(ShortModule, PlaysWhatIsThereOrSilence) {
    TempDir dir;
    Bytes module = square_wave_mod(TUNE_0_PERIOD);
    module.resize(std::min(module.size(), GetParam()));
    write_file(dir / "ZO#63_1.MOD", module);
    VirtualFrontend frontend;
    MachineOptions options;
    options.current_directory = dir.path();
    Machine machine(frontend, options);
    machine.sound.player_init();
    machine.sound.player_load(machine.files, "ZO#63_1.MOD");
    machine.sound.player_start();
    EXPECT_TRUE(machine.sound.playing());
    const auto samples = render(machine.sound.player(), 9600);
    EXPECT_EQ(samples.size(), 9600u * 2);
    if (GetParam() < 1084) {
        EXPECT_LT(rms(samples), SILENCE_RMS) << "a module without its patterns";
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, ShortModule, ::testing::Values(0, 1, 20, 600, 1083, 1084, 1500, 3000),
                         [](const auto& case_info) { return case_name(case_info.param, "bytes"); });

// --- a current directory that cannot hold files -----------------------------

// Tests run as root, where permission bits stop nothing: the folder here is a
// regular file, or is gone, so every create fails the way a read-only folder would.
TEST(UnwritableDirectory, CreateAndOpenFailWithoutAFile) {
    TempDir dir;
    write_file(dir / "plain", {1, 2, 3});
    for (const auto& cwd : {dir / "plain", dir / "gone"}) {
        DosFiles files(cwd);
        EXPECT_FALSE(files.create("ZO#63.CFG")) << cwd;
        EXPECT_FALSE(files.open_read("ZO#63.CFG")) << cwd;
        EXPECT_FALSE(files.exists("ZO#63.CFG")) << cwd;
    }
    EXPECT_EQ(read_file(dir / "plain"), (Bytes{1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists(dir / "gone"));
}

}  // namespace
}  // namespace zo63::testing
