/*
 * Runs a script through HeadlessFrontend inside the browser, wrapped in YieldingFrontend so that
 * the page gets control back about every 50 ms of real time. State output goes through an ostream
 * on PageLines, which sends each finished line to the page. The headless shot hook reads each PNG
 * from shots_dir, passes it to the page and deletes the file. Virtual time still comes from the
 * inner front end, so yielding does not change what the run computes.
 */
#include "platform/web/web_script.h"

#include <emscripten.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <streambuf>

#include "platform/headless/headless_frontend.h"
#include "platform/headless/run_headless.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_page.h"

namespace zo63 {

namespace {

constexpr double YIELD_EVERY_MS = 50;

// An output stream's lines, each handed to the page as one state line.
class PageLines : public std::streambuf {
protected:
    // No put area is set, so every character arrives here; a newline sends the collected line, and
    // text after the last newline is never sent.
    int overflow(int c) override {
        if (c == '\n') {
            page::append_state(line_);
            line_.clear();
        } else if (c != traits_type::eof()) {
            line_ += static_cast<char>(c);
        }
        return c;
    }

private:
    std::string line_;
};

// The headless front end, which now and then lets the page run.
class YieldingFrontend : public Frontend {
public:
    explicit YieldingFrontend(HeadlessFrontend& inner) : inner_(inner), last_yield_ms_(page::now_ms()) {}

    void on_retrace(Machine& machine) override {
        inner_.on_retrace(machine);
        maybe_yield(machine);
    }
    void on_poll(Machine& machine) override {
        inner_.on_poll(machine);
        maybe_yield(machine);
    }
    uint64_t elapsed_us() const override { return inner_.elapsed_us(); }

    void show(Machine& machine) { canvas_.show(machine.vga, inner_.ticks()); }

private:
    void maybe_yield(Machine& machine) {
        // The frame is shown before emscripten_sleep(0) hands control to the browser, and the
        // clock restarts after it, so the time spent away is not counted toward the next 50 ms.
        if (page::now_ms() - last_yield_ms_ < YIELD_EVERY_MS) return;
        show(machine);
        emscripten_sleep(0);
        last_yield_ms_ = page::now_ms();
    }

    HeadlessFrontend& inner_;
    double last_yield_ms_;
    CanvasView canvas_;
};

void hand_shot_to_page(const std::filesystem::path& dir, const std::string& name) {
    const auto path = dir / (name + ".png");
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file; if it cannot be opened, the page gets an empty image.
    const std::vector<uint8_t> png{std::istreambuf_iterator<char>(in), {}};
    in.close();
    page::append_shot(name, png.data(), png.size());
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

int run_web_script(const WebScriptOptions& options, const std::function<void(Machine&)>& program) {
    Script script = parse_script(options.script_text);
    if (!script.ok()) {
        std::cerr << "zo63: script: " << script.error << '\n';
        return HEADLESS_BAD_SCRIPT;
    }
    std::error_code made;
    std::filesystem::create_directories(options.shots_dir, made);
    PageLines lines;
    std::ostream state_out(&lines);
    HeadlessFrontend headless(std::move(script), options.shots_dir, &state_out);
    headless.set_shot_hook(
        [&](const std::string& name, const Frame&) { hand_shot_to_page(options.shots_dir, name); });
    YieldingFrontend frontend(headless);
    Machine machine(frontend, options.machine);
    machine.files.set_commit_hook([&](const std::filesystem::path& path) { options.files.on_commit(path); });
    // Stays 0 when the program returns without throwing ProcessEnd.
    int code = 0;
    try {
        program(machine);
    } catch (const ProcessEnd& end) {
        code = end.code;
    }
    frontend.show(machine);  // the last frame stays on the canvas
    return code;
}

}  // namespace zo63
