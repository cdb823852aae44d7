#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The page around the machine: calls into the page's script (page.js), which
// owns the canvas, the audio context, downloads and the browser's storage.
// Only this folder calls these; they exist in the browser build alone.

namespace zo63::page {

// Shows `width` x `height` RGBA pixels (4 bytes each, alpha FFh) on the canvas.
void present(const uint8_t* rgba, int width, int height);

// Sound: how many stereo frames at `rate` the page wants now to keep its
// queue filled (0 while the audio context is not running), and the queueing
// of rendered 16-bit interleaved frames.
size_t audio_wanted(int rate);
void audio_queue(const int16_t* interleaved, size_t frames, int rate);
// Drops the sound queued and not yet heard (the music stopped).
void audio_flush();

// Offers a file's bytes to the user as a download under `name`.
void download(const std::string& name, const uint8_t* bytes, size_t size);
// Writes the page's storage folder back to the browser's storage (IndexedDB).
void sync_storage();

// Scripted runs: a state line, a shot (PNG bytes), the final exit code.
void append_state(const std::string& line);
void append_shot(const std::string& name, const uint8_t* png, size_t size);
void finish(int code);

// The reader's current state line (the page reads its view from it).
void set_state(const std::string& json);

// Milliseconds of the page's clock.
double now_ms();

// Sleeps `ms` milliseconds (the page runs meanwhile) unless an input event
// calls wake() first.
void sleep_until_input(double ms);
void wake();

}  // namespace zo63::page
