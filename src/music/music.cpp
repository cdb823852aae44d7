#include "music/music.h"

#include "reader/reader.h"

// The flag rules of the four operations. The module player behind them joins
// with the sound card; until then starting a tune only sets the flags.

namespace zo63 {

void start_music(Reader& reader, std::string_view) {
    if (!reader.music.music_enabled) return;
    reader.music.music_playing = 1;
}

void stop_music(Reader& reader) {
    if (!reader.music.music_enabled) return;
    reader.music.music_playing = 0;
}

void switch_tune(Reader& reader, uint8_t tune) {
    if (!reader.music.music_enabled) return;
    reader.music.selected_tune = tune;
    reader.music.music_playing = 1;
}

void silence_music(Reader& reader) {
    if (reader.music.music_playing) reader.music.music_playing = 0;
}

}  // namespace zo63
