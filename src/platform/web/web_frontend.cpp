#include "platform/web/web_frontend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/module_player.h"
#include "platform/screenshot.h"
#include "platform/web/web_page.h"

namespace zo63 {

namespace {

// At most this much sound is rendered in one frame (the page asks for what
// keeps its queue 0.1 to 0.2 s ahead).
constexpr size_t MAX_FRAMES_PER_TOP_UP = ModulePlayer::SAMPLE_RATE / 5;

}  // namespace

WebFrontend::WebFrontend(WebOptions options) : options_(std::move(options)) {
    start_ms_ = page::now_ms();
    next_frame_ms_ = start_ms_;
    listen();
}

WebFrontend::~WebFrontend() {
    stop_listening();
}

void WebFrontend::attach(Machine& machine) {
    machine.files.set_commit_hook(
        [this](const std::filesystem::path& path) { options_.files.on_commit(path); });
    machine.sound.player().set_dither(true);  // as the window plays it
}

// One frame of real time: sleep to the next 1/60 s (the page runs meanwhile),
// take input, show the picture, top up the sound. A program that fell behind
// starts a new schedule instead of rushing to catch up. While idle, one sleep
// covers IDLE_SPAN retraces (the ones after it return at once) and an input
// event ends it early.
void WebFrontend::frame(Machine& machine) {
    polls_since_frame_ = 0;
    ++frame_number_;
    next_frame_ms_ += FRAME_MS;
    if (frames_owed_ > 0) {
        --frames_owed_;
        return;
    }
    const bool idle = idle_frames_ >= IDLE_AFTER && !machine.sound.playing();
    const int span = idle ? IDLE_SPAN : 1;
    const double wake = next_frame_ms_ + FRAME_MS * (span - 1);
    const double now = page::now_ms();
    if (wake + FRAME_MS < now) {
        next_frame_ms_ = now;
        emscripten_sleep(0);
    } else if (idle) {
        frames_owed_ = span - 1;
        page::sleep_until_input(wake - now);
        if (!input_.empty()) {
            frames_owed_ = 0;
            next_frame_ms_ = page::now_ms();
        }
    } else {
        emscripten_sleep(static_cast<unsigned>(std::max(0.0, std::round(wake - now))));
    }
    ++idle_frames_;
    pump(machine);
    const uint64_t sent = canvas_.frames_sent();
    canvas_.show(machine.vga, frame_number_);
    if (canvas_.frames_sent() != sent) idle_frames_ = 0;
    feed_audio(machine);
    publish_state(machine);
}

// An input event ends an idle span at once.
void WebFrontend::queue_input(const InputEvent& event) {
    input_.push_back(event);
    idle_frames_ = 0;
    page::wake();
}

void WebFrontend::on_retrace(Machine& machine) {
    frame(machine);
}

void WebFrontend::on_poll(Machine& machine) {
    pump(machine);
    // A loop that polls without waiting for the retrace sleeps a frame now and then.
    if (++polls_since_frame_ >= POLLS_PER_FRAME) frame(machine);
}

uint64_t WebFrontend::elapsed_us() const {
    return static_cast<uint64_t>((page::now_ms() - start_ms_) * 1000.0);
}

// Keys reach the machine one per frame, in order with the mouse events: the
// reader's menu takes one key a pass and flushes the rest, so two keys that
// the page delivered within one frame (quick typing, a test's key presses)
// would otherwise lose the second.
void WebFrontend::pump(Machine& machine) {
    while (!input_.empty()) {
        const InputEvent event = input_.front();
        if (event.kind == InputEvent::Kind::key && key_frame_ == frame_number_) return;
        input_.pop_front();
        switch (event.kind) {
            case InputEvent::Kind::key:
                host_key(machine, event.key, frame_number_);
                key_frame_ = frame_number_;
                break;
            case InputEvent::Kind::move:
                machine.mouse.host_move(event.x, event.y);
                break;
            case InputEvent::Kind::buttons:
                machine.mouse.host_buttons(event.buttons);
                break;
        }
    }
}

// The page wants sound only while its audio context runs (after the first
// user gesture); until then the player does not advance. When the music
// stops, what was queued ahead is dropped so it stops at once.
void WebFrontend::feed_audio(Machine& machine) {
    const bool playing = machine.sound.playing();
    if (!playing && was_playing_) page::audio_flush();
    was_playing_ = playing;
    if (!playing) return;
    const size_t frames = std::min(page::audio_wanted(ModulePlayer::SAMPLE_RATE), MAX_FRAMES_PER_TOP_UP);
    if (frames == 0) return;
    sound_.resize(frames * 2);
    machine.sound.player().render(sound_.data(), frames);
    page::audio_queue(sound_.data(), frames, ModulePlayer::SAMPLE_RATE);
}

// The page gets the state when something in it besides the frame number
// changed, so its "frame" is the frame the state was reached at, and an idle
// page passes no text at all.
void WebFrontend::publish_state(Machine& machine) {
    std::string state = machine.state_json(frame_number_);
    const auto after_frame = [](const std::string& json) {
        return std::string_view(json).substr(std::min(json.find(','), json.size()));
    };
    if (!state_.empty() && after_frame(state) == after_frame(state_)) return;
    state_ = std::move(state);
    page::set_state(state_);
}

int run_web(const WebOptions& options, const std::function<void(Machine&)>& program) {
    WebFrontend frontend(options);
    Machine machine(frontend, options.machine);
    frontend.attach(machine);
    try {
        program(machine);
    } catch (const ProcessEnd& end) {
        return end.code;
    }
    return 0;
}

}  // namespace zo63
