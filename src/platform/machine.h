#pragma once

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/frontend.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/notices.h"
#include "platform/process_end.h"
#include "platform/sound_card.h"
#include "platform/vga.h"

namespace zo63 {

// DOS time of day (INT 21h AH=2Ch).
struct DosTime {
    uint8_t hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

struct MachineOptions {
    bool mouse_installed = true;
    std::filesystem::path current_directory = std::filesystem::current_path();
    std::ostream* console_out = nullptr;  // host stream for DOS standard output
    // Time of day at start, in hundredths of a second since midnight.
    uint32_t start_time_hundredths = 12 * 360000;
    // A sound output can be had: the simulated UltraSound answers at 220h and
    // the module player renders. Without it every sound card port floats.
    bool sound_card = true;
    // The listener's mix of the module player (ModulePlayer::set_mix).
    int volume_percent = 100;
    int stereo_separation_percent = 100;
    // Set (non-zero) by a stop signal: the machine then acts as if the window
    // had been closed (request_quit) at its next poll or retrace.
    const volatile std::sig_atomic_t* stop_flag = nullptr;
};

// What one notch of the mouse wheel means on the screen shown now: the key it
// stands for, turned away from the user (up) and towards the user (down).
// No key: the wheel does nothing there.
struct WheelKeys {
    std::optional<Key> up, down;
};

// The PC the reader runs on: its devices plus the operations that wait, which
// make progress through the front end.
class Machine {
public:
    Machine(Frontend& frontend, MachineOptions options = {});

    Vga vga;
    Keyboard keyboard;
    MouseDriver mouse;
    DosFiles files;
    Console console;
    SoundCard sound;
    Notices notices;

    // Port I/O (IN/OUT): the sound card's ports; any other port floats (FFh).
    uint8_t port_in(uint16_t port) { return sound.port_in(port); }
    void port_out(uint16_t port, uint8_t value) { sound.port_out(port, value); }
    void port_out16(uint16_t port, uint16_t value) { sound.port_out16(port, value); }

    // Port 3DAh bit 3: returns at the start of the next vertical retrace.
    void wait_retrace();
    uint64_t retrace_count() const { return retraces_; }

    // Video BIOS block write of DAC registers (INT 10h AX=1012h): the step of
    // a fade, which the front end may show and give some time.
    void bios_set_dac_block(int first, int count, const uint8_t* rgb);

    // Keyboard (INT 16h 01h / 00h, DOS 08h / 0C00h).
    bool key_waiting();
    Key read_key();       // waits
    uint8_t read_char();  // waits; 00h then the scan code for an extended key
    void flush_keyboard();

    // Mouse driver read (INT 33h AX=0003h), taking the front end's input first.
    MouseState read_mouse();

    // DOS clock (INT 21h 2Ch). Stands still while frozen (a module player owns the timer).
    DosTime get_time();
    void set_clock_frozen(bool frozen);

    // DOS console output (02h, 09h). In text mode the bytes go to the host
    // terminal; while a graphics mode is up they go through the BIOS teletype
    // onto the screen (light grey, colour 7), as DOS did. Either way the
    // console's transcript records them.
    void print_char(uint8_t ch);
    void print_text(std::string_view text);  // the text without its "$"

    // Leaving at the user's request (the window was closed). The front end
    // calls request_quit(); at the next poll or retrace the machine calls the
    // quit handler, which the program sets to its own orderly shutdown (that
    // ends by throwing ProcessEnd). Without a handler, or when the handler
    // returns, the machine throws ProcessEnd{0} itself. The handler runs once:
    // polls made during the shutdown go on normally.
    void request_quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    void set_quit_handler(std::function<void()> handler) { quit_handler_ = std::move(handler); }

    // The headless state line: {"frame":..,"mode":..,"screen_on":..,
    // "pointer":[x,y] ...} where pointer is the mouse position in screen
    // pixels (half the driver's units) and "..." the members the provider
    // returns (e.g. "\"view\":\"menu\",\"current_page\":0"), which the program installs.
    void set_state_provider(std::function<std::string()> provider) { state_provider_ = std::move(provider); }
    std::string state_json(uint64_t frame);

    // The mouse wheel, which the PC's mouse driver did not know: the program
    // says what it means on each screen; a front end hands in the notches
    // (positive: turned up) and the machine types the keys they stand for.
    void set_wheel_provider(std::function<WheelKeys()> provider) { wheel_provider_ = std::move(provider); }
    void host_wheel(int notches);

    Frontend& frontend() { return frontend_; }

private:
    uint32_t clock_hundredths() const;
    void poll();
    void check_quit();

    Frontend& frontend_;
    uint64_t retraces_ = 0;
    uint32_t start_time_;
    bool clock_frozen_ = false;
    uint32_t frozen_at_ = 0;  // clock value while frozen
    uint64_t lost_us_ = 0;    // time that passed while frozen, never counted
    uint64_t frozen_since_us_ = 0;
    bool quit_requested_ = false;
    bool quitting_ = false;
    std::function<void()> quit_handler_;
    std::function<std::string()> state_provider_;
    std::function<WheelKeys()> wheel_provider_;
    const volatile std::sig_atomic_t* stop_flag_;
};

}  // namespace zo63
