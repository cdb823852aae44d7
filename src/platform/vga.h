#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zo63 {

enum class VideoMode { text, planar16, vga256, svga256 };

// Name used in the headless state line: text, planar16, vga256, svga256.
std::string_view video_mode_name(VideoMode mode);

// A picture of what the display shows: 0xRRGGBB pixels, row by row.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// The VGA card as the reader sees it through the BIOS, the VGA registers and
// the screen memory windows. Video memory is one linear array; the 64 KB
// graphics window at A000h shows it from the window base that the card's bank
// registers select (the display driver computes that base per card).
class Vga {
public:
    static constexpr size_t VIDEO_MEMORY_SIZE = 1024 * 1024;
    static constexpr size_t WINDOW_SIZE = 65536;
    static constexpr size_t PLANE_SIZE = 65536;
    static constexpr size_t TEXT_PAGE_SIZE = 4000;

    Vga();

    // --- Video BIOS mode setting (INT 10h). Each clears video memory and
    // loads the BIOS default colours. Unknown mode numbers change nothing.
    void bios_set_mode(uint8_t mode);  // AH=00h: 03h, 12h, 13h, or a card's 640x480x256 mode
    // AX=4F02h: 101h is 640x480x256, the only VESA mode this card offers
    // (the 640x400 and 800x600 modes are never used); bit 15 keeps memory.
    void vesa_set_mode(uint16_t mode);
    void everex_set_mode(uint8_t mode);  // AX=0070h, BL=30h or 31h: both 640x480x256
    VideoMode mode() const { return mode_; }
    // Whether a BIOS mode number is one of the table's 640x480x256 modes.
    static bool is_svga_640x480_mode(uint8_t mode);

    // --- The 64 KB graphics window at A000h (256-colour modes).
    uint8_t* window() { return memory_.data() + window_base_; }
    const uint8_t* window() const { return memory_.data() + window_base_; }
    // Bank registers: the window shows video memory from this linear address
    // (clamped so the whole window stays inside video memory).
    void set_window_base(uint32_t linear);
    uint32_t window_base() const { return window_base_; }

    // --- Mode 12h planes: map mask (sequencer index 02h) and a window write.
    void set_map_mask(uint8_t mask) { map_mask_ = mask & 0x0F; }
    void planar_write(uint16_t offset, uint8_t value);
    const uint8_t* plane(int k) const { return planes_[k].data(); }

    // --- Text page at B800h and the cursor.
    uint8_t* text_page() { return text_.data(); }
    const uint8_t* text_page() const { return text_.data(); }
    void set_cursor(int row, int column);  // a row past 24 hides the cursor
    int cursor_row() const { return cursor_row_; }
    int cursor_column() const { return cursor_column_; }

    // --- DAC: 256 entries of 6-bit red, green, blue.
    void dac_write(int first, int count, const uint8_t* rgb);  // values masked to 6 bits
    void dac_read(int first, int count, uint8_t* rgb) const;
    const std::array<uint8_t, 768>& dac() const { return dac_; }
    uint64_t dac_generation() const { return dac_generation_; }

    // --- Refresh control (INT 10h AX=1201h/1200h, BL=36h). A mode set turns
    // refresh on again, as the BIOS reprograms the sequencer.
    void set_refresh(bool on) { refresh_on_ = on; }
    bool refresh_on() const { return refresh_on_; }

    // --- BIOS text output with the machine's ROM font.
    // AX=1301h: write string in mode 12h cells (8x16), colour on colour 0; cursor moved.
    // In text mode it writes characters with the attribute.
    void bios_write_string(const uint8_t* text, size_t length, int row, int column, uint8_t colour);
    // INT 10h AH=0Eh: teletype (CR, LF, BS, BEL handled; scrolls at the bottom).
    // In text mode the cell keeps its attribute; in graphics modes the glyph
    // is drawn in the colour on colour 0 (colour bit 7: XOR onto the screen).
    void bios_teletype(uint8_t ch, uint8_t colour = 7);
    // The BIOS character grid of the current mode: 80x25 text, 80x30 in the
    // 640x480 modes, 40x12 cells of 8x16 in mode 13h.
    int text_columns() const;
    int text_rows() const;

    // --- Whole video memory, for the front ends and tests.
    uint8_t* memory() { return memory_.data(); }
    const uint8_t* memory() const { return memory_.data(); }

    // What the display shows now (black while refresh is off): 640x480 for
    // 640x480 modes, 320x200 for mode 13h, 640x400 for the text screen.
    // Text mode: attribute bit 7 blinks the foreground, hidden in frames
    // 16-31 of every 32; the cursor (scan lines 14-15 of its cell) shows in
    // frames 0-7 of every 16.
    void render(Frame& out, uint64_t frame_number = 0) const;
    // The same through colours the caller keeps (dac_rgb() of the current DAC),
    // so a front end rebuilds them only when dac_generation() changes.
    void render(Frame& out, uint64_t frame_number, const std::array<uint32_t, 256>& rgb) const;
    // The bytes that decide the picture apart from the DAC: mode, refresh,
    // the visible memory and, in text mode, the cursor and blink phases. Equal
    // bytes and an unchanged dac_generation() mean an equal render(), so a
    // front end can skip unchanged frames for the price of a copy.
    void visible_state(std::vector<uint8_t>& out, uint64_t frame_number) const;
    // Whether visible_state() would give these bytes now, without copying.
    bool visible_state_is(const std::vector<uint8_t>& state, uint64_t frame_number) const;
    // The 256 DAC entries widened to 0xRRGGBB (v << 2 | v >> 4).
    std::array<uint32_t, 256> dac_rgb() const;

private:
    void clear_all();
    void load_default_dac();
    void enter_mode(VideoMode mode);
    void put_char(uint8_t ch, uint8_t colour, bool set_attribute);
    void draw_glyph(uint8_t ch, int row, int column, uint8_t colour);
    void put_pixel(int x, int y, uint8_t colour, bool exclusive_or);
    void scroll_up();
    void advance_line();
    template <typename Sink>
    void visit_visible_state(uint64_t frame_number, Sink&& sink) const;
    void render_text(Frame& out, uint64_t frame_number, const std::array<uint32_t, 256>& rgb) const;
    void render_planar(Frame& out, const std::array<uint32_t, 256>& rgb) const;
    void render_linear(Frame& out, int width, int height, const std::array<uint32_t, 256>& rgb) const;

    VideoMode mode_ = VideoMode::text;
    std::vector<uint8_t> memory_;
    std::array<std::vector<uint8_t>, 4> planes_;
    std::vector<uint8_t> text_;
    uint32_t window_base_ = 0;
    uint8_t map_mask_ = 0x0F;
    int cursor_row_ = 0;
    int cursor_column_ = 0;
    std::array<uint8_t, 768> dac_{};
    uint64_t dac_generation_ = 0;
    bool refresh_on_ = true;
};

}  // namespace zo63
