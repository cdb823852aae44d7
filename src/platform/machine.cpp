/*
 * Groups the devices and turns the waiting operations into loops that poll the front end until
 * input arrives. Each poll or retrace hands control to the front end, then checks for a quit
 * request, which can end the run by throwing ProcessEnd. The DOS clock comes from the front end's
 * elapsed microseconds, offset by the start time and minus the time spent frozen.
 */
#include "platform/machine.h"

#include <cstdlib>
#include <string>

namespace zo63 {

namespace {

// There are 8,640,000 hundredths in a day; the clock wraps back to midnight at this value.
constexpr uint32_t HUNDREDTHS_PER_DAY = 24u * 60 * 60 * 100;
constexpr uint8_t CONSOLE_COLOUR = 7;

}  // namespace

Machine::Machine(Frontend& frontend, MachineOptions options)
    : mouse(options.mouse_installed),
      files(options.current_directory),
      console(options.console_out),
      sound(options.sound_card),
      frontend_(frontend),
      start_time_(options.start_time_hundredths % HUNDREDTHS_PER_DAY),
      stop_flag_(options.stop_flag) {
    // A playing module owns the timer, so the DOS clock stands still.
    sound.set_timer_hook([this](bool taken) { set_clock_frozen(taken); });
    sound.player().set_mix(options.volume_percent, options.stereo_separation_percent);
}

void Machine::poll() {
    frontend_.on_poll(*this);
    check_quit();
}

void Machine::check_quit() {
    if (stop_flag_ && *stop_flag_) quit_requested_ = true;
    if (!quit_requested_ || quitting_) return;
    quitting_ = true;
    if (quit_handler_) quit_handler_();
    throw ProcessEnd{0};
}

void Machine::wait_retrace() {
    ++retraces_;
    frontend_.on_retrace(*this);
    check_quit();
}

void Machine::bios_set_dac_block(int first, int count, const uint8_t* rgb) {
    vga.dac_write(first, count, rgb);
    frontend_.on_dac_block(*this);
}

bool Machine::key_waiting() {
    poll();
    return keyboard.key_waiting();
}

Key Machine::read_key() {
    for (;;) {
        poll();
        if (auto key = keyboard.take_key()) return *key;
    }
}

uint8_t Machine::read_char() {
    for (;;) {
        poll();
        if (auto ch = keyboard.take_char()) return *ch;
    }
}

void Machine::flush_keyboard() {
    keyboard.flush();
}

MouseState Machine::read_mouse() {
    poll();
    return mouse.read();
}

uint32_t Machine::clock_hundredths() const {
    if (clock_frozen_) return frozen_at_;
    // Subtracting lost_us_ drops every stretch spent frozen, so after a thaw the clock resumes
    // from the value it froze at instead of jumping ahead.
    uint64_t counted_us = frontend_.elapsed_us() - lost_us_;
    // Example: a start of 12:00:00.00 is 4,320,000; with 2,500,000 us counted the clock reads
    // 4,320,000 + 250 = 4,320,250, which is 12:00:02.50.
    return static_cast<uint32_t>((start_time_ + counted_us / 10000) % HUNDREDTHS_PER_DAY);
}

DosTime Machine::get_time() {
    poll();
    uint32_t t = clock_hundredths();
    DosTime time;
    time.hundredths = static_cast<uint8_t>(t % 100);
    time.seconds = static_cast<uint8_t>(t / 100 % 60);
    time.minutes = static_cast<uint8_t>(t / 6000 % 60);
    time.hours = static_cast<uint8_t>(t / 360000);
    return time;
}

void Machine::set_clock_frozen(bool frozen) {
    // Repeated calls with the same value return here, so neither the freeze point nor the lost
    // time is recorded twice.
    if (frozen == clock_frozen_) return;
    if (frozen) {
        // The clock must be read before clock_frozen_ is set, because once the flag is on,
        // clock_hundredths returns frozen_at_.
        frozen_at_ = clock_hundredths();
        frozen_since_us_ = frontend_.elapsed_us();
    } else {
        lost_us_ += frontend_.elapsed_us() - frozen_since_us_;
    }
    clock_frozen_ = frozen;
}

void Machine::print_char(uint8_t ch) {
    if (vga.mode() == VideoMode::text) {
        console.write(ch);
        return;
    }
    console.record(ch);
    vga.bios_teletype(ch, CONSOLE_COLOUR);
}

void Machine::print_text(std::string_view text) {
    for (char ch : text) print_char(static_cast<uint8_t>(ch));
}

void Machine::host_wheel(int notches) {
    if (!wheel_provider_ || notches == 0) return;
    const WheelKeys keys = wheel_provider_();
    const std::optional<Key> key = notches > 0 ? keys.up : keys.down;
    if (!key) return;
    // Pushes one key per notch, so -3 pushes the down key three times. Keys beyond the buffer's
    // free slots are dropped by push.
    for (int n = std::abs(notches); n > 0; --n) keyboard.push(*key);
}

std::string Machine::state_json(uint64_t frame) {
    // Uses peek rather than read, so writing the state line does not consume queued button
    // changes.
    MouseState m = mouse.peek();
    std::string line = "{\"frame\":" + std::to_string(frame) + ",\"mode\":\"" +
                       std::string(video_mode_name(vga.mode())) +
                       "\",\"screen_on\":" + (vga.refresh_on() ? "true" : "false") + ",\"pointer\":[" +
                       std::to_string(m.x / 2) + "," + std::to_string(m.y / 2) + "]";
    if (state_provider_) {
        std::string extra = state_provider_();
        if (!extra.empty()) line += "," + extra;
    }
    return line + "}";
}

}  // namespace zo63
