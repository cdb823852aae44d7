/*
 * Forwards each page call from C++ to a method of the page script's window.zo63Page through EM_JS
 * glue, turning sizes into int and pointers into views or copies of the wasm heap. The one
 * asynchronous call, sleep_until_input, suspends the wasm code until a timer or wake() resolves a
 * promise, and wake() is the only way to end that sleep early.
 */
#include "platform/web/web_page.h"

#include <emscripten.h>

// Each call hands its arguments to the page's script (window.zo63Page, page.js).

// clang-format off
EM_JS(void, zo63_present, (const uint8_t* rgba, int width, int height), {
    window.zo63Page.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(int, zo63_audio_wanted, (int rate), {
    return window.zo63Page.audioWanted(rate);
});
// samples is a byte address, so >> 1 turns it into an index into HEAP16; each stereo frame is two
// samples, hence frames * 2.
EM_JS(void, zo63_audio_queue, (const int16_t* samples, int frames, int rate), {
    window.zo63Page.audioQueue(HEAP16.subarray(samples >> 1, (samples >> 1) + frames * 2), frames, rate);
});
EM_JS(void, zo63_audio_flush, (), {
    window.zo63Page.audioFlush();
});
// slice copies the bytes out of the heap, unlike the subarray views used for pixels and sound, so
// the page holds its own copy after the call returns.
EM_JS(void, zo63_download, (const char* name, const uint8_t* bytes, int size), {
    window.zo63Page.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, zo63_sync_storage, (), {
    window.zo63Page.syncStorage();
});
EM_JS(void, zo63_append_state, (const char* line), {
    window.zo63Page.appendState(UTF8ToString(line));
});
EM_JS(void, zo63_append_shot, (const char* name, const uint8_t* png, int size), {
    window.zo63Page.appendShot(UTF8ToString(name), HEAPU8.slice(png, png + size));
});
EM_JS(void, zo63_finish, (int code), {
    window.zo63Page.finish(code);
});
EM_JS(void, zo63_set_state, (const char* json), {
    window.zo63Page.setState(UTF8ToString(json));
});
// A sleep that the next input event ends early (zo63_wake).
EM_ASYNC_JS(void, zo63_sleep_until_input, (double ms), {
    await new Promise((resolve) => {
        const done = () => { clearTimeout(timer); Module.zo63Wake = null; resolve(); };
        const timer = setTimeout(done, ms);
        Module.zo63Wake = done;
    });
});
// Calls the pending resolver only while a sleep is running; done clears the timer and
// Module.zo63Wake, so a second wake or the cancelled timer does nothing.
EM_JS(void, zo63_wake, (), {
    if (Module.zo63Wake) Module.zo63Wake();
});
// clang-format on

namespace zo63::page {

void present(const uint8_t* rgba, int width, int height) {
    zo63_present(rgba, width, height);
}

size_t audio_wanted(int rate) {
    const int frames = zo63_audio_wanted(rate);
    // A negative count from the page becomes 0 before the cast to size_t.
    return frames > 0 ? static_cast<size_t>(frames) : 0;
}

void audio_queue(const int16_t* interleaved, size_t frames, int rate) {
    zo63_audio_queue(interleaved, static_cast<int>(frames), rate);
}

void audio_flush() {
    zo63_audio_flush();
}

void download(const std::string& name, const uint8_t* bytes, size_t size) {
    zo63_download(name.c_str(), bytes, static_cast<int>(size));
}

void sync_storage() {
    zo63_sync_storage();
}
void append_state(const std::string& line) {
    zo63_append_state(line.c_str());
}

void append_shot(const std::string& name, const uint8_t* png, size_t size) {
    zo63_append_shot(name.c_str(), png, static_cast<int>(size));
}

void finish(int code) {
    zo63_finish(code);
}
void set_state(const std::string& json) {
    zo63_set_state(json.c_str());
}
double now_ms() {
    return emscripten_get_now();
}
void sleep_until_input(double ms) {
    zo63_sleep_until_input(ms);
}
void wake() {
    zo63_wake();
}

}  // namespace zo63::page
