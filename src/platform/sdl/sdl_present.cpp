// Showing the machine's display in the window.
#include <cstring>

#include "platform/sdl/sdl_impl.h"

namespace zo63 {

void SdlFrontend::Impl::present(Machine& machine) {
    const Vga& vga = machine.vga;
    const uint64_t generation = vga.dac_generation();
    if (!force_present && generation == shown_dac_generation && vga.visible_state_is(shown_state, frame_number))
        return;
    vga.visible_state(shown_state, frame_number);
    if (generation != lut_generation) {
        lut = vga.dac_rgb();
        lut_generation = generation;
    }
    vga.render(frame_buffer, frame_number, lut);
    bool changed = force_present || frame_buffer.width != shown_frame.width ||
                   frame_buffer.height != shown_frame.height ||
                   std::memcmp(frame_buffer.pixels.data(), shown_frame.pixels.data(),
                               frame_buffer.pixels.size() * sizeof(uint32_t)) != 0;
    shown_dac_generation = generation;
    if (!changed) return;
    if (!upload(frame_buffer)) return;
    std::swap(frame_buffer, shown_frame);
    force_present = false;
    draw();
    SDL_RenderPresent(renderer);
    ++presented;
}

bool SdlFrontend::Impl::upload(const Frame& frame) {
    if (!texture || texture_width != frame.width || texture_height != frame.height) {
        if (texture) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                    frame.height);
        if (!texture) return false;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        texture_width = frame.width;
        texture_height = frame.height;
    }
    if (SDL_UpdateTexture(texture, nullptr, frame.pixels.data(), frame.width * 4) != 0) return false;
    ++uploaded;
    return true;
}

// Borders black, the picture stretched over the 640x480 logical frame.
void SdlFrontend::Impl::draw() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (texture) SDL_RenderCopy(renderer, texture, nullptr, nullptr);
}

std::optional<Frame> SdlFrontend::read_window(Machine& machine) {
    impl_->force_present = true;
    impl_->present(machine);
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(impl_->renderer, &width, &height) != 0) return std::nullopt;
    impl_->draw();
    Frame out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * height);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), width * 4) != 0)
        return std::nullopt;
    for (auto& p : out.pixels) p &= 0xFFFFFF;
    SDL_RenderPresent(impl_->renderer);
    return out;
}

}  // namespace zo63
