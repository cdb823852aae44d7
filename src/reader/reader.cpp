/*
 * Names each View and gives the keys the mouse wheel stands for on it, builds the Reader's
 * subsystems from the machine, issue and options, and writes the reader's members of the headless
 * state line. The constructor hands the machine a wheel provider that reads the current view on
 * each call, and the destructor clears it.
 */
#include "reader/reader.h"

#include <array>

namespace zo63 {

std::string_view view_name(View view) {
    // Indexed by the enum's value, so the order must match View's enumerators and a new view needs
    // a name here.
    static constexpr std::array<std::string_view, 8> names = {"setup",   "intro",   "menu",  "save",
                                                              "article", "picture", "music", "hidden"};
    return names[static_cast<size_t>(view)];
}

WheelKeys wheel_keys(View view) {
    switch (view) {
        case View::article:
            return {Key{0, scan::LEFT}, Key{0, scan::RIGHT}};
        case View::menu:
        case View::save:
        case View::music:
            return {Key{0, scan::UP}, Key{0, scan::DOWN}};
        default:
            // Setup, intro, picture and hidden get empty keys.
            return {};
    }
}

// report_ is declared after archive, so archive is built from options.report before report_ moves
// it out.
Reader::Reader(Machine& machine_, const Issue& issue_, ReaderOptions options)
    : machine(machine_),
      issue(issue_),
      display(machine_),
      store(display, options.screen_store_fails),
      archive(machine_, issue_, std::move(options.carrier_path), options.report, options.carrier_tail),
      pcx(display),
      cel(display),
      report_(std::move(options.report)) {
    machine.set_wheel_provider([this] { return wheel_keys(view); });
}

Reader::~Reader() {
    machine.set_wheel_provider(nullptr);
}

void Reader::report(std::string_view message) const {
    if (report_) report_(message);
}

std::string Reader::state_members() const {
    std::string json;
    // Joins members with commas and adds no quotes, so string values arrive already quoted, as
    // view does.
    auto add = [&json](std::string_view key, const std::string& value) {
        if (!json.empty()) json += ',';
        json += '"';
        json += key;
        json += "\":";
        json += value;
    };
    add("view", '"' + std::string(view_name(view)) + '"');
    add("current_page", std::to_string(menu.current_page));
    add("last_page", std::to_string(menu.last_page));
    add("current_entry", std::to_string(menu.current_entry));
    add("article_page", std::to_string(article.article_page));
    add("article_last_page", std::to_string(article_buffer.article_last_page));
    add("text_colour", std::to_string(menu.text_colour));
    add("colour_scheme", std::to_string(menu.colour_scheme));
    add("music_enabled", std::to_string(music.music_enabled));
    add("music_playing", std::to_string(music.music_playing));
    add("selected_tune", std::to_string(music.selected_tune));
    add("card_index", std::to_string(display.card_index));
    add("mouse_present", std::to_string(pointer.mouse_present));
    return json;
}

}  // namespace zo63
