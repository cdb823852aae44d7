// Showing the machine's display in the window.
#include <cstring>

#include "platform/notice_band.h"
#include "platform/sdl/sdl_impl.h"

namespace zo63 {

// A new notice is shown for NOTICE_TIME; true when what the band shows changed.
bool SdlFrontend::Impl::take_notice(Machine& machine) {
    const Clock::time_point now = Clock::now();
    // A changed count means one or more notices arrived since the last call; only the newest is
    // shown and its timer restarts, so if two arrive between frames only the second appears.
    if (machine.notices.count() != notices_seen) {
        notices_seen = machine.notices.count();
        notice = machine.notices.last();
        notice_until = now + NOTICE_TIME;
        return true;
    }
    // An expired notice is cleared once, returning true so the band leaves the picture; after
    // that, notice is empty and this returns false.
    if (!notice.empty() && now >= notice_until) {
        notice.clear();
        return true;
    }
    return false;
}

void SdlFrontend::Impl::present(Machine& machine) {
    const Vga& vga = machine.vga;
    if (take_notice(machine)) force_present = true;
    const uint64_t generation = vga.dac_generation();
    // Returns early when no redraw is forced, the DAC is unchanged and the visible bytes match
    // those recorded at the last render; this costs a comparison, not a render.
    if (!force_present && generation == shown_dac_generation &&
        vga.visible_state_is(shown_state, frame_number))
        return;
    // Recorded before rendering, so the next call compares against the state this render was made
    // from.
    vga.visible_state(shown_state, frame_number);
    // The colour table is rebuilt only when the DAC changed; mode sets and dac_write each bump the
    // generation.
    if (generation != lut_generation) {
        lut = vga.dac_rgb();
        lut_generation = generation;
    }
    vga.render(frame_buffer, frame_number, lut);
    if (!notice.empty()) draw_notice_band(frame_buffer, notice);  // our copy only, never video memory
    // The sizes are checked first, so memcmp never runs over frames of different sizes; equal
    // pixels, for example after a DAC change to unused entries, upload nothing.
    bool changed = force_present || frame_buffer.width != shown_frame.width ||
                   frame_buffer.height != shown_frame.height ||
                   std::memcmp(frame_buffer.pixels.data(), shown_frame.pixels.data(),
                               frame_buffer.pixels.size() * sizeof(uint32_t)) != 0;
    shown_dac_generation = generation;
    if (!changed) return;
    // If the upload fails, nothing is swapped or presented.
    if (!upload(frame_buffer)) return;
    // The frame just shown becomes the comparison copy, and the old copy's buffer is reused by the
    // next render.
    std::swap(frame_buffer, shown_frame);
    force_present = false;
    draw();
    SDL_RenderPresent(renderer);
    ++presented;
    // A changed picture counts as activity, which holds off the idle wake-up rhythm.
    idle_frames = 0;
}

bool SdlFrontend::Impl::upload(const Frame& frame) {
    // The texture is recreated only when the frame size changes, for example from the 640x400 text
    // screen to 320x200 mode 13h.
    if (!texture || texture_width != frame.width || texture_height != frame.height) {
        if (texture) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    frame.width, frame.height);
        if (!texture) return false;
        // Frame pixels are 0xRRGGBB with a zero top byte; with blending on, that byte would act as
        // ARGB alpha and the picture would be drawn transparent.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        texture_width = frame.width;
        texture_height = frame.height;
    }
    // The pitch is in bytes: four per pixel, with rows packed.
    if (SDL_UpdateTexture(texture, nullptr, frame.pixels.data(), frame.width * 4) != 0) return false;
    ++uploaded;
    return true;
}

// Sharp scaling: the frame grows by whole multiples into the stage (nearest
// neighbour), and the stage is stretched smoothly over the rest.
bool SdlFrontend::Impl::draw_staged(const PictureFit& fit) {
    if (!stage || stage_width != fit.stage_w || stage_height != fit.stage_h) {
        if (stage) SDL_DestroyTexture(stage);
        stage = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, fit.stage_w,
                                  fit.stage_h);
        // A failed creation leaves both sizes at zero, so the next call tries again instead of
        // matching a null stage.
        stage_width = stage ? fit.stage_w : 0;
        stage_height = stage ? fit.stage_h : 0;
        if (!stage) return false;
        SDL_SetTextureBlendMode(stage, SDL_BLENDMODE_NONE);
        // Linear filtering on the stage smooths only the last, fractional step of the scaling.
        SDL_SetTextureScaleMode(stage, SDL_ScaleModeLinear);
    }
    if (SDL_SetRenderTarget(renderer, stage) != 0) return false;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // Nearest neighbour fills the stage, whose size is a whole multiple of the frame, with sharp
    // copies of each pixel.
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    // The target is switched back to the window before clearing; otherwise the clear would wipe
    // the stage.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect dest{fit.dest.x, fit.dest.y, fit.dest.w, fit.dest.h};
    SDL_RenderCopy(renderer, stage, nullptr, &dest);
    return true;
}

// Borders black, the picture placed by the scaling rule.
void SdlFrontend::Impl::draw() {
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
    // Before the first upload there is nothing to show but black.
    if (!texture) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        return;
    }
    const PictureFit fit = fit_picture(scaling, out_w, out_h, texture_width, texture_height);
    // Kept for move_pointer, which maps window positions into the picture through it.
    shown_at = fit.dest;
    // Falls back to a direct copy when no stage is wanted or the stage could not be used.
    if (fit.stage_w > 0 && draw_staged(fit)) return;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetTextureScaleMode(texture, fit.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const SDL_Rect dest{fit.dest.x, fit.dest.y, fit.dest.w, fit.dest.h};
    SDL_RenderCopy(renderer, texture, nullptr, &dest);
}

std::optional<Frame> SdlFrontend::read_window(Machine& machine) {
    // Forced so the window holds the current frame even when nothing changed.
    impl_->force_present = true;
    impl_->present(machine);
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(impl_->renderer, &width, &height) != 0) return std::nullopt;
    // Drawn again because SDL does not promise the back buffer's contents after SDL_RenderPresent.
    impl_->draw();
    Frame out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * height);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(),
                             width * 4) != 0)
        return std::nullopt;
    // The top byte is cleared to match Frame's 0xRRGGBB layout.
    for (auto& p : out.pixels) p &= 0xFFFFFF;
    // Presented so the window shows what was just read.
    SDL_RenderPresent(impl_->renderer);
    return out;
}

}  // namespace zo63
