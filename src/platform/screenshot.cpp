/*
 * Turns a key from the host into either a BIOS key or a screenshot. For a screenshot, the next
 * free three-digit name is found in the machine's DOS files, and the VGA picture is rendered for
 * the given frame. It is then encoded to PNG in memory and written through those same DOS files.
 * Every failure comes back as text in *error, which host_key prints to standard error and posts as
 * a notice.
 */
#include "platform/screenshot.h"

#include <algorithm>
#include <iostream>

#include "platform/machine.h"
#include "platform/png_frame.h"

namespace zo63 {

namespace {

void set_error(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// The lowest number whose name no entry holds: a file, a folder or a link,
// in any case (DOS names know no case).
std::optional<int> next_free_number(const DosFiles& files) {
    // Names are tried from 0 up, so a freed low number is reused before higher ones; once all 1000
    // are taken the search gives up.
    for (int n = 0; n < SCREENSHOT_LIMIT; ++n) {
        if (!files.name_taken(screenshot_name(n))) return n;
    }
    return std::nullopt;
}

bool write_whole(DosFiles& files, const std::string& name, const std::vector<uint8_t>& bytes) {
    const auto handle = files.create(name);
    if (!handle) return false;
    const bool written = files.write(*handle, bytes.data(), bytes.size()) == bytes.size();
    // The handle is closed even after a short write; either failure makes the result false.
    return files.close(*handle) && written;
}

}  // namespace

std::string screenshot_name(int number) {
    const int n = std::clamp(number, 0, SCREENSHOT_LIMIT - 1);
    // Three digits with leading zeros: 7 gives '0','0','7', so the name is ZO63_007.PNG.
    const char digits[] = {static_cast<char>('0' + n / 100), static_cast<char>('0' + n / 10 % 10),
                           static_cast<char>('0' + n % 10), '\0'};
    return SCREENSHOT_PREFIX + std::string(digits) + SCREENSHOT_SUFFIX;
}

std::optional<std::string> take_screenshot(Machine& machine, uint64_t frame_number, std::string* error) {
    const auto number = next_free_number(machine.files);
    if (!number) {
        set_error(error, "every screenshot name from " + screenshot_name(0) + " to " +
                             screenshot_name(SCREENSHOT_LIMIT - 1) + " is taken");
        return std::nullopt;
    }
    Frame frame;
    machine.vga.render(frame, frame_number);
    const auto bytes = encode_png(frame, error);
    if (!bytes) return std::nullopt;
    const std::string name = screenshot_name(*number);
    if (!write_whole(machine.files, name, *bytes)) {
        set_error(error, "cannot write " + name + ": " + machine.files.last_error());
        return std::nullopt;
    }
    return name;
}

void host_key(Machine& machine, Key key, uint64_t frame_number) {
    if (key != SCREENSHOT_KEY) {
        machine.keyboard.push(key);
        return;
    }
    std::string error;
    if (const auto name = take_screenshot(machine, frame_number, &error)) {
        machine.notices.post("screenshot " + *name);
        return;
    }
    std::cerr << "zo63: screenshot: " << error << '\n';
    machine.notices.post("screenshot: " + error);
}

}  // namespace zo63
