#include "music/music.h"

#include "platform/machine.h"

// The reader's side of the music: the flags it keeps and the order in which
// it calls the module player's four operations.

namespace zo63 {

namespace {

void load_and_start(MusicState& music, Machine& machine, std::string_view module_name) {
    machine.sound.player_load(machine.files, module_name);
    machine.sound.player_start();
    music.music_playing = 1;
}

}  // namespace

void start_music(MusicState& music, Machine& machine, std::string_view module_name) {
    if (!music.music_enabled) return;
    machine.sound.player_init();
    load_and_start(music, machine, module_name);
}

void stop_music(MusicState& music, Machine& machine) {
    if (!music.music_enabled) return;
    machine.sound.player_stop();
    music.music_playing = 0;
}

void switch_tune(MusicState& music, Machine& machine, uint8_t tune) {
    if (!music.music_enabled || tune >= MODULE_NAMES.size()) return;
    music.selected_tune = tune;
    if (music.music_playing) {
        machine.sound.player_stop();
        machine.sound.player_init();
    }
    load_and_start(music, machine, MODULE_NAMES[music.selected_tune]);
}

void silence_music(MusicState& music, Machine& machine) {
    if (!music.music_playing) return;
    machine.sound.player_stop();
    music.music_playing = 0;
}

}  // namespace zo63
