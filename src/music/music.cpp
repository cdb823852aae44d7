#include "music/music.h"

#include "reader/reader.h"

// The reader's side of the music: the flags it keeps and the order in which
// it calls the module player's four operations.

namespace zo63 {

namespace {

void load_and_start(Reader& reader, std::string_view module_name) {
    SoundCard& sound = reader.machine.sound;
    sound.player_load(reader.machine.files, module_name);
    sound.player_start();
    reader.music.music_playing = 1;
}

}  // namespace

void start_music(Reader& reader, std::string_view module_name) {
    if (!reader.music.music_enabled) return;
    reader.machine.sound.player_init();
    load_and_start(reader, module_name);
}

void stop_music(Reader& reader) {
    if (!reader.music.music_enabled) return;
    reader.machine.sound.player_stop();
    reader.music.music_playing = 0;
}

void switch_tune(Reader& reader, uint8_t tune) {
    MusicState& music = reader.music;
    if (!music.music_enabled || tune >= MODULE_NAMES.size()) return;
    music.selected_tune = tune;
    if (music.music_playing) {
        reader.machine.sound.player_stop();
        reader.machine.sound.player_init();
    }
    load_and_start(reader, MODULE_NAMES[music.selected_tune]);
}

void silence_music(Reader& reader) {
    if (!reader.music.music_playing) return;
    reader.machine.sound.player_stop();
    reader.music.music_playing = 0;
}

}  // namespace zo63
