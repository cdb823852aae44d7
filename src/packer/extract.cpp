/*
 * Unpacks every part of a packed issue into editable sources: pictures become PNGs, articles and
 * the menu and music-box texts become UTF-8, modules are copied, and the title planes are
 * converted. Every decoded stream is also kept unchanged under raw/. IssueInspector::extract
 * builds an Extractor over the inspector and its issue, and run fills one IssueSources in a fixed
 * order. Most steps run inside attempt, so a PackError in one item is added to the caller's
 * problems and the run moves on. The settings, menu and music-box steps have no such guard.
 */
#include <algorithm>
#include <cstdio>

#include "packer/cel.h"
#include "packer/inspect.h"
#include "packer/markup.h"
#include "packer/pcx.h"
#include "packer/pictures.h"
#include "packer/planar.h"
#include "packer/quantise.h"
#include "packer/settings.h"

namespace zo63 {

namespace {

// Gives the base name of a menu entry's files. Entry 7 becomes "e007" and entry 1234 becomes
// "e1234".
std::string entry_name(size_t entry) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "e%03zu", entry);
    return buf;
}

// Splits at CR LF pairs; a last piece without CR LF is a line of its own when not empty.
std::vector<std::span<const uint8_t>> crlf_lines(std::span<const uint8_t> text) {
    std::vector<std::span<const uint8_t>> lines;
    size_t start = 0;
    // The loop stops one byte short of the end so that text[i + 1] stays in range. A lone CR or LF
    // stays inside its line. Example: "AB\r\nC" gives "AB" and "C", while "AB\r\n" gives only
    // "AB".
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == 0x0D && text[i + 1] == 0x0A) {
            lines.push_back(text.subspan(start, i - start));
            // Steps i past the LF, and the next line starts right after it.
            start = ++i + 1;
        }
    if (start < text.size()) lines.push_back(text.subspan(start));
    return lines;
}

std::string decode_text(std::span<const uint8_t> text, TextKind kind,
                        const std::vector<uint8_t>& choices = {}) {
    std::string out;
    const auto lines = crlf_lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        out += decode_line(lines[i], kind);
        // A nonzero choices[i] marks line i. Lines beyond the end of choices are never marked.
        if (i < choices.size() && choices[i]) out += " || choice";
        out += "\n";
    }
    return out;
}

std::array<uint8_t, 768> widened(const std::array<uint8_t, 768>& dac) {
    std::array<uint8_t, 768> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = widen_dac(dac[i]);
    return out;
}

std::vector<uint8_t> pcx_to_png(const std::vector<uint8_t>& pcx, const std::string& name) {
    const PalettedPicture p = decode_pcx(pcx, name);
    return write_indexed_png(p.width, p.height, p.pixels, p.palette, false);
}

class Extractor {
public:
    Extractor(const IssueInspector& inspector, const Issue& issue, std::vector<std::string>& problems)
        : inspector_(inspector), issue_(issue), problems_(problems) {}

    // The background goes first because settings compares against its palette. If the background
    // fails, that palette stays all zero.
    IssueSources run() {
        std::array<uint8_t, 768> background_palette{};
        attempt("background", [&] {
            const auto data = stream(issue_.block_offsets[BLOCK_MENU_BACKGROUND], "raw/background.pcx");
            background_palette = decode_pcx(data, "background").palette;
            out_.put("background.png", pcx_to_png(data, "background"));
        });
        settings(background_palette);
        menu();
        blocks();
        cels();
        program_data();
        return std::move(out_);
    }

private:
    // A PackError becomes the message "<what>: <error>" in problems_. Other exceptions pass
    // through.
    template <typename F>
    void attempt(const std::string& what, F&& step) {
        try {
            step();
        } catch (const PackError& e) {
            problems_.push_back(what + ": " + e.what());
        }
    }

    // Unpacks the stream, keeps it raw under `raw_path`, and returns it.
    std::vector<uint8_t> stream(uint32_t offset, const std::string& raw_path) {
        UnpackedStream s = inspector_.unpack(offset);
        // Throws before put, so raw/ only ever holds streams that decoded completely.
        if (s.result != DclResult::ok)
            throw PackError("stream at " + std::to_string(offset) + " does not decode");
        out_.put(raw_path, s.data);
        return std::move(s.data);
    }

    void settings(const std::array<uint8_t, 768>& background_palette) {
        IssueSettings settings{issue_.name, issue_.title_palette, {}};
        // Only the menu-palette entries that differ from the palette derived from the background
        // are recorded, each as its index and three values. Example: if only entry 5 differs,
        // menu_palette_set holds a single pair.
        const auto derived = palette_to_dac(background_palette);
        for (int i = 0; i < 256; ++i)
            if (!std::equal(derived.begin() + 3 * i, derived.begin() + 3 * i + 3,
                            issue_.menu_palette.begin() + 3 * i))
                settings.menu_palette_set.push_back(
                    {i,
                     {issue_.menu_palette[3 * i], issue_.menu_palette[3 * i + 1],
                      issue_.menu_palette[3 * i + 2]}});
        out_.put_text("issue.txt", format_issue_settings(settings));
    }

    void menu() {
        std::string text = "# The table of contents: one menu line per line (extracted by vxtool).\n";
        // The count leaves out a trailing byte beyond the whole lines. A menu_text of
        // 3·MENU_LINE_BYTES + 1 bytes gives 3 lines; exactly 3·MENU_LINE_BYTES gives 2. The loop
        // is also capped by entry_types.
        const size_t lines = issue_.menu_text.empty() ? 0 : (issue_.menu_text.size() - 1) / MENU_LINE_BYTES;
        for (size_t n = 0; n < lines && n < issue_.entry_types.size(); ++n) {
            // Each line reads MENU_LINE_CELLS bytes from the start of its MENU_LINE_BYTES slot,
            // and trailing spaces are then trimmed.
            auto line = std::span(issue_.menu_text).subspan(n * MENU_LINE_BYTES, MENU_LINE_CELLS);
            while (!line.empty() && line.back() == ' ') line = line.first(line.size() - 1);
            text += decode_line(line, TextKind::menu);
            if (issue_.entry_types[n] != ENTRY_NONE) text += item(n);
            text += "\n";
        }
        out_.put_text("menu.txt", text);
    }

    // The suffix is returned even when the stream fails, so menu.txt still records the entry's
    // type and name.
    std::string item(size_t n) {
        const std::string name = entry_name(n);
        const bool article = issue_.entry_types[n] == ENTRY_ARTICLE;
        attempt("entry " + std::to_string(n), [&] {
            auto data = stream(issue_.entry_offsets[n], "raw/" + name + (article ? ".txt" : ".pcx"));
            // A picture returns here. An article first loses its closing 1Ah, which verify
            // requires, so that the text does not carry it.
            if (!article) return out_.put("pictures/" + name + ".png", pcx_to_png(data, name));
            if (!data.empty() && data.back() == 0x1A) data.pop_back();
            out_.put_text("articles/" + name + ".txt", decode_text(data, TextKind::article));
        });
        return std::string(" || ") + (article ? "article " : "picture ") + name;
    }

    void blocks() {
        attempt("intro 1", [&] {
            out_.put("intro1.png",
                     pcx_to_png(stream(issue_.block_offsets[BLOCK_INTRO_1], "raw/intro1.pcx"), "intro 1"));
        });
        attempt("intro 2", [&] {
            out_.put("intro2.png",
                     pcx_to_png(stream(issue_.block_offsets[BLOCK_INTRO_2], "raw/intro2.pcx"), "intro 2"));
        });
        attempt("module 1", [&] {
            out_.put("modules/tune1.mod", stream(issue_.block_offsets[BLOCK_MODULE_1], "raw/tune1.mod"));
        });
        attempt("module 2", [&] {
            out_.put("modules/tune2.mod", stream(issue_.block_offsets[BLOCK_MODULE_2], "raw/tune2.mod"));
        });
        attempt("title", [&] {
            const auto planes = stream(issue_.block_offsets[BLOCK_TITLE], "raw/title.bin");
            if (planes.size() != TITLE_SIZE) throw PackError("not 153,600 bytes");
            std::vector<uint8_t> palette(48, 0);
            // The PNG palette has 48 bytes. Only its first 18 come from the widened title palette;
            // the rest stay black.
            for (size_t i = 0; i < 18; ++i) palette[i] = widen_dac(issue_.title_palette[i]);
            out_.put("title.png",
                     write_indexed_png(TITLE_WIDTH, TITLE_HEIGHT, decode_planar(planes), palette, false));
        });
    }

    void cels() {
        const auto palette = widened(issue_.menu_palette);
        for (size_t i = 0; i < issue_.cel_directory.size(); ++i) {
            const auto& raw_name = issue_.cel_directory[i].name;
            // The directory name is cut at the first space within its eight bytes. cel_base_name
            // yields an empty base for a name it rejects, and that is reported inside attempt.
            const std::string base = cel_base_name(
                std::string(raw_name.begin(), std::find(raw_name.begin(), raw_name.begin() + 8, ' ')));
            attempt("CEL " + std::to_string(i), [&] {
                if (base.empty()) throw PackError("malformed name");
                UnpackedStream s = inspector_.unpack_cel(i);
                if (s.result != DclResult::ok) throw PackError("stream does not decode");
                out_.put("raw/cels/" + base + ".CEL", s.data);
                const IndexedImage image = decode_cel(s.data, base);
                out_.put("cels/" + base + ".png",
                         write_indexed_png(image.width, image.height, image.pixels, palette, true));
            });
        }
    }

    void program_data() {
        const auto palette = widened(issue_.menu_palette);
        std::span<const uint8_t> bar(issue_.button_bar);
        for (const ButtonLayout& layout : BUTTON_IMAGES) {
            // The header's record size is clamped to the bytes left, so an oversized claim is
            // handed to decode_cel to reject instead of reading past the bar.
            const size_t size = std::min(cel_record_size(bar), bar.size());
            attempt(std::string("button ") + layout.file, [&] {
                const IndexedImage image = decode_cel(bar.first(size), layout.file);
                out_.put(std::string("buttons/") + layout.file + ".png",
                         write_indexed_png(image.width, image.height, image.pixels, palette, false));
            });
            // The bar advances by the record size whether or not decoding succeeded, so the next
            // button starts after this record.
            bar = bar.subspan(size);
        }
        attempt("pointers", [&] { out_.put_text("pointers.txt", format_pointers(issue_.pointer_images)); });
        auto music = std::span(issue_.music_menu_text);
        // The closing NUL, which verify requires, is dropped before the text is split into lines.
        if (!music.empty() && music.back() == 0) music = music.first(music.size() - 1);
        // music_rows serves as the choice flags, so each line whose row is nonzero gets " ||
        // choice".
        out_.put_text("music_box.txt", decode_text(music, TextKind::music_box,
                                                   {issue_.music_rows.begin(), issue_.music_rows.end()}));
        // The hidden screen is stored byte for byte, with no decoding.
        out_.put("hidden_screen.bin", {issue_.panic_screen.begin(), issue_.panic_screen.end()});
    }

    const IssueInspector& inspector_;
    const Issue& issue_;
    std::vector<std::string>& problems_;
    IssueSources out_;
};

}  // namespace

IssueSources IssueInspector::extract(std::vector<std::string>& problems) const {
    return Extractor(*this, packed_.issue, problems).run();
}

}  // namespace zo63
