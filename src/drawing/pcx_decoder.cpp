/*
 * Decodes PCX run-length data straight into banked screen memory as chunks arrive. take_header
 * consumes the 128-byte header, even when it is split over several chunks, and switches to mode
 * 13h when the resolution word is not 640. Single bytes go through write_pixel and runs through
 * write_run. Both stop once pixels_left_ is zero and move the cursor with advance, which selects
 * the next bank when the offset reaches the bank end. Every chunk, header bytes included, also
 * passes through keep_tail, which holds the latest 768 bytes for palette_tail.
 */
#include "drawing/pcx_decoder.h"

#include <algorithm>
#include <cstring>

#include "platform/vga.h"

namespace zo63 {

void PcxDecoder::begin_pcx_stream() {
    header_left_ = PCX_HEADER_BYTES;
    cursor_ = {};
    run_pending_ = false;
    low_res_picture = 0;
    // A full 640-wide frame is assumed until the header says otherwise.
    pixels_left_ = SCREEN_BYTES;
    tail_size_ = 0;
}

void PcxDecoder::select_bank_if_changed(uint8_t bank) {
    if (bank != last_bank_) {
        last_bank_ = bank;
        display_.set_bank(bank);
    }
    // window_ is refreshed even when the bank is unchanged, so a caller can use this to re-read
    // the window after a mode switch.
    window_ = display_.vga().window();
}

// Skips the 128-byte header (normally whole in the first chunk; a shorter
// first chunk is carried on) and picks the mode from its resolution word.
size_t PcxDecoder::take_header(const uint8_t* chunk, size_t length) {
    const size_t seen = PCX_HEADER_BYTES - header_left_;
    const size_t n = std::min(header_left_, length);
    for (size_t i = 0; i < n; ++i) {
        const size_t at = seen + i;
        // Only header offsets 12 and 13 are kept, whichever chunk they arrive in.
        if (at >= PCX_RESOLUTION_OFFSET && at < PCX_RESOLUTION_OFFSET + 2)
            resolution_[at - PCX_RESOLUTION_OFFSET] = chunk[i];
    }
    header_left_ -= n;
    // Little-endian word. Example: bytes 80h 02h give 640 and keep the full frame, while 40h 01h
    // (320) switch to 320x200 with a black palette.
    if (header_left_ == 0 && (resolution_[0] | resolution_[1] << 8) != PCX_FULL_WIDTH) {
        display_.set_bios_mode(MODE_13H);
        low_res_picture = 1;
        display_.black_palette();
        pixels_left_ = LOW_RES_BYTES;
    }
    return n;
}

void PcxDecoder::draw_pcx_chunk(const uint8_t* chunk, size_t length) {
    if (length == 0) return;
    keep_tail(chunk, length);
    size_t pos = header_left_ > 0 ? take_header(chunk, length) : 0;
    if (pos == length) return;
    // Before any pixel of this chunk is written, window_ is fetched again; set_bank is skipped
    // when the cursor's bank matches last_bank_.
    select_bank_if_changed(cursor_.bank);
    if (run_pending_) {
        // The run code that ended the previous chunk takes this chunk's first byte as its value.
        write_run(chunk[pos++], pending_count_);
        run_pending_ = false;
    }
    while (pos < length) {
        const uint8_t b = chunk[pos++];
        if (b < PCX_RUN_CODE) {
            write_pixel(b);
            continue;
        }
        // A count of 0 (byte C0h) draws one pixel. Example: C5h 07h writes five pixels of colour
        // 7.
        const uint8_t count = std::max<uint8_t>(b & PCX_COUNT_MASK, 1);
        // A run code that is the chunk's last byte has no value yet, so the count is kept for the
        // next chunk.
        if (pos == length) {
            run_pending_ = true;
            pending_count_ = count;
            return;
        }
        write_run(chunk[pos++], count);
    }
}

void PcxDecoder::write_pixel(uint8_t value) {
    if (pixels_left_ == 0) return;
    window_[cursor_.offset] = value;
    advance(1);
}

void PcxDecoder::write_run(uint8_t value, uint32_t count) {
    while (count > 0 && pixels_left_ > 0) {
        // n is cut at the bank end and at the frame end, so one memset never crosses into the next
        // bank; the loop finishes the run after advance has stepped the bank.
        const uint32_t n = std::min({count, BANK_SIZE - cursor_.offset, pixels_left_});
        std::memset(window_ + cursor_.offset, value, n);
        advance(n);
        count -= n;
    }
}

// Moves the cursor on by n pixels of the current bank; the bank step when
// the offset wraps.
void PcxDecoder::advance(uint32_t n) {
    pixels_left_ -= n;
    // The sum is kept in 32 bits so an offset reaching BANK_SIZE can be seen before it is stored
    // in the 16-bit field.
    const uint32_t next = cursor_.offset + n;
    cursor_.offset = static_cast<uint16_t>(next);
    // An exact hit is enough: write_pixel moves by 1, and write_run never moves past the bank end
    // in one call.
    if (next == BANK_SIZE) {
        ++cursor_.bank;
        select_bank_if_changed(cursor_.bank);
    }
}

void PcxDecoder::keep_tail(const uint8_t* chunk, size_t length) {
    // A chunk of at least 768 bytes replaces the whole tail with its own last 768 bytes.
    if (length >= PALETTE_BYTES) {
        std::memcpy(tail_.data(), chunk + length - PALETTE_BYTES, PALETTE_BYTES);
    } else {
        // Otherwise the kept bytes shift left by length and the chunk fills the end. Example: a
        // 100-byte chunk drops the oldest 100 bytes.
        std::memmove(tail_.data(), tail_.data() + length, PALETTE_BYTES - length);
        std::memcpy(tail_.data() + PALETTE_BYTES - length, chunk, length);
    }
    // tail_size_ stops at 768; palette_tail refuses until it gets there.
    tail_size_ = std::min(PALETTE_BYTES, tail_size_ + length);
}

bool PcxDecoder::palette_tail(Palette& out) const {
    if (tail_size_ < PALETTE_BYTES) return false;
    out = tail_;
    return true;
}

}  // namespace zo63
