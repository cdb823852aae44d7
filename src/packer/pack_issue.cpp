/*
 * Turns an issue's source folder into its tables and archive. pack_issue runs one IssuePacker
 * whose run method handles the settings, the menu background, the CELs, the menu and its items,
 * the fixed blocks and the program data, in that order. Later steps read what earlier ones fill:
 * the background's menu palette converts CELs and buttons, and cel_sizes_ checks the CEL uses
 * gathered from the texts. Each step goes through the ErrorList, so with an error sink packing
 * carries on past failures and reports at the end. finish then lays out the archive, fills in the
 * offsets and checks the finished tables.
 */
#include <map>

#include "fonts/fonts.h"
#include "packer/cel.h"
#include "packer/issue_check.h"
#include "packer/layout.h"
#include "packer/markup.h"
#include "packer/packer.h"
#include "packer/pictures.h"
#include "packer/planar.h"
#include "packer/png_io.h"
#include "packer/settings.h"
#include "packer/text_sources.h"

namespace zo63 {

namespace {

struct CelSize {
    int width = 0, height = 0;
};

class IssuePacker {
public:
    IssuePacker(const IssueSources& sources, const PackOptions& options)
        : sources_(sources), options_(options), errors_(options.errors, options.error_limit) {}

    PackedIssue run() {
        // An ErrorLimitReached from any step ends the whole run here and is reported as a
        // PackError.
        try {
            errors_.attempt(
                [&] { settings_ = parse_issue_settings(sources_.text("issue.txt"), "issue.txt"); });
            // If the settings failed while errors are being collected, settings_ keeps its
            // defaults so the later sources are still checked; the run then throws before finish.
            issue_.name = settings_.name;
            issue_.title_palette = settings_.title_palette;
            errors_.attempt([&] { pack_background(); });
            pack_cels();
            pack_menu();
            pack_fixed_blocks();
            pack_program_data();
            check_cel_uses();
        } catch (const ErrorLimitReached&) {
            throw PackError("stopped after " + std::to_string(options_.error_limit) + " errors");
        }
        // empty() is true without a sink, since then the first error has already propagated.
        if (!errors_.empty())
            throw PackError(std::to_string(options_.errors->size()) + " errors in the sources");
        return finish();
    }

private:
    PngImage png(const std::string& path) const { return read_png(sources_.need(path), path); }

    void pack_background() {
        const PngImage image = png("background.png");
        contents_.menu_background = picture_to_pcx(image, "background.png", false);
        const PalettedPicture picture = decode_pcx(contents_.menu_background, "background.png");
        issue_.menu_palette = palette_to_dac(picture.palette);
        // Each override replaces one DAC triplet: index 5 sets bytes 15, 16 and 17.
        for (const auto& o : settings_.menu_palette_set)
            for (int c = 0; c < 3; ++c) issue_.menu_palette[3 * o.index + c] = o.rgb[c];
    }

    void pack_cels() {
        for (const std::string& path : sources_.list("cels", ".png"))
            errors_.attempt([&] { pack_cel(path); });
    }

    void pack_cel(const std::string& path) {
        // Drops the 5-character folder prefix and the 4-character extension: "cels/logo.png" gives
        // "logo".
        const std::string stem = path.substr(5, path.size() - 9);
        const std::string base = cel_base_name(stem);
        if (base.empty()) throw PackError(path + ": a CEL name is 1 to 8 letters, digits, '_' or '-'");
        // Duplicates are found after upper-casing, so "logo.png" and "LOGO.png" collide.
        if (cel_sizes_.count(base)) throw PackError(path + ": a second picture named " + base + ".CEL");
        const PngImage image = png(path);
        if (image.width > 640 || image.height > 480) throw PackError(path + ": larger than the screen");
        cel_sizes_[base] = {image.width, image.height};
        // cels and cel_directory grow together, so directory entry i matches CelArchive stream i;
        // finish relies on this to copy the offsets.
        contents_.cels.push_back(png_to_cel(image, issue_.menu_palette));
        CelDirEntry entry;
        const std::string name = cel_directory_name(base);
        std::copy(name.begin(), name.end(), entry.name.begin());
        issue_.cel_directory.push_back(entry);
    }

    void pack_menu() {
        std::vector<MenuLine> lines;
        errors_.attempt([&] { lines = parse_menu(sources_.text("menu.txt"), "menu.txt", &errors_); });
        // With no menu lines the menu text and entry tables stay empty.
        if (lines.empty()) return;
        issue_.menu_text = menu_text_bytes(lines);
        for (size_t n = 0; n < lines.size(); ++n) {
            const MenuLine& line = lines[n];
            issue_.entry_types.push_back(line.type);
            for (const auto& cel : line.text.cels) {
                CelUse use{cel.name, 0, 0, line.where};
                // A CEL the menu position cannot place gets -1, and check_cel_use then only checks
                // that its picture exists.
                if (!menu_cell_position(n, cel.cell, lines.size(), use.x, use.y)) use.x = use.y = -1;
                cel_uses_.push_back(use);
            }
            // Only articles and pictures push an item, in menu order, so contents_.items holds one
            // stream per entry that opens something.
            errors_.attempt([&] { pack_item(line); });
        }
    }

    void pack_item(const MenuLine& line) {
        if (line.type == ENTRY_ARTICLE) {
            const std::string path = "articles/" + line.item + ".txt";
            contents_.items.push_back(encode_article(sources_.text(path), path, cel_uses_, &errors_));
        } else if (line.type == ENTRY_PICTURE) {
            const std::string path = "pictures/" + line.item + ".png";
            contents_.items.push_back(picture_to_pcx(png(path), path, true));
        }
    }

    void pack_fixed_blocks() {
        errors_.attempt([&] { contents_.intro_1 = picture_to_pcx(png("intro1.png"), "intro1.png", false); });
        errors_.attempt([&] { contents_.intro_2 = picture_to_pcx(png("intro2.png"), "intro2.png", false); });
        errors_.attempt([&] {
            // The module goes into the archive byte for byte; check_module only judges it.
            contents_.module_1 = sources_.need("modules/tune1.mod");
            check_module(contents_.module_1, "modules/tune1.mod");
        });
        errors_.attempt([&] {
            contents_.module_2 = sources_.need("modules/tune2.mod");
            check_module(contents_.module_2, "modules/tune2.mod");
        });
        errors_.attempt([&] { contents_.title = png_to_title(png("title.png"), issue_.title_palette); });
    }

    void pack_program_data() {
        // Each button record is appended to button_bar in BUTTON_IMAGES order.
        for (const ButtonLayout& layout : BUTTON_IMAGES) errors_.attempt([&] { pack_button(layout); });
        errors_.attempt(
            [&] { issue_.pointer_images = parse_pointers(sources_.text("pointers.txt"), "pointers.txt"); });
        errors_.attempt([&] {
            const MusicBox box = parse_music_box(sources_.text("music_box.txt"), "music_box.txt", cel_uses_);
            issue_.music_menu_text = box.text;
            issue_.music_rows = box.rows;
        });
        errors_.attempt([&] {
            const auto& screen = sources_.need("hidden_screen.bin");
            // The message's 4000 bytes are 80x25 cells at two bytes each.
            if (screen.size() != issue_.panic_screen.size())
                throw PackError("hidden_screen.bin: " + std::to_string(screen.size()) +
                                " bytes, 4000 expected (80x25 cells)");
            std::copy(screen.begin(), screen.end(), issue_.panic_screen.begin());
        });
        issue_.font = reader_font();
    }

    void pack_button(const ButtonLayout& layout) {
        const std::string path = std::string("buttons/") + layout.file + ".png";
        const PngImage image = png(path);
        if (image.width != layout.width || image.height != BUTTON_HEIGHT)
            throw PackError(path + ": button is " + std::to_string(image.width) + "x" +
                            std::to_string(image.height) + ", " + std::to_string(layout.width) +
                            "x35 expected");
        const auto record = png_to_button(image, layout, issue_.menu_palette);
        issue_.button_bar.insert(issue_.button_bar.end(), record.begin(), record.end());
    }

    // Every CEL a text names exists, and those the reader draws lie on the screen.
    void check_cel_uses() {
        // This runs last, once the menu, article and music box texts have all added their uses to
        // cel_uses_.
        for (const CelUse& use : cel_uses_) errors_.attempt([&] { check_cel_use(use); });
    }

    void check_cel_use(const CelUse& use) const {
        const auto it = cel_sizes_.find(use.name);
        if (it == cel_sizes_.end())
            fail_at(use.where, "no picture cels/" + use.name + ".png for {CEL " + use.name + "}");
        if (use.x < 0) return;
        // A 100x50 CEL placed at 560,440 reaches 660 across, past 640, and fails.
        if (use.x + it->second.width > 640 || use.y + it->second.height > 480)
            fail_at(use.where, use.name + ".CEL (" + std::to_string(it->second.width) + "x" +
                                   std::to_string(it->second.height) + ") placed at " +
                                   std::to_string(use.x) + "," + std::to_string(use.y) +
                                   " reaches past the 640x480 screen");
    }

    PackedIssue finish() {
        ArchiveLayout layout = lay_out_archive(contents_, options_.threads);
        // The cast cannot wrap because lay_out_archive checked the size.
        issue_.archive_size = static_cast<uint32_t>(layout.bytes.size());
        issue_.block_offsets = layout.block_offsets;
        // Entries that open nothing keep offset 0; k counts only entries with an item, matching
        // the order pack_item pushed them.
        issue_.entry_offsets.assign(issue_.entry_types.size(), 0);
        for (size_t n = 0, k = 0; n < issue_.entry_types.size(); ++n)
            if (issue_.entry_types[n] != ENTRY_NONE) issue_.entry_offsets[n] = layout.item_offsets[k++];
        for (size_t i = 0; i < layout.cel_offsets.size(); ++i)
            issue_.cel_directory[i].offset = layout.cel_offsets[i];
        // A last check of the finished tables; only the first finding goes into the error.
        const auto findings = check_issue_tables(issue_);
        if (!findings.empty()) throw PackError("packed tables are unsound: " + findings.front());
        return {std::move(issue_), std::move(layout.bytes)};
    }

    const IssueSources& sources_;
    const PackOptions& options_;
    IssueSettings settings_;
    Issue issue_;
    ArchiveContents contents_;
    std::map<std::string, CelSize> cel_sizes_;
    std::vector<CelUse> cel_uses_;
    ErrorList errors_;
};

}  // namespace

PackedIssue pack_issue(const IssueSources& sources, const PackOptions& options) {
    return IssuePacker(sources, options).run();
}

}  // namespace zo63
