#include "platform/sdl/picture_fit.h"

#include <algorithm>

namespace zo63 {

namespace {

constexpr int BASE_WIDTH = 640, BASE_HEIGHT = 480;

FitRect centred(int out_w, int out_h, int w, int h) {
    return {(out_w - w) / 2, (out_h - h) / 2, w, h};
}

// The largest 4:3 area of the output.
FitRect four_by_three(int out_w, int out_h) {
    const int w = std::min(out_w, out_h * 4 / 3);
    return centred(out_w, out_h, w, w * 3 / 4);
}

}  // namespace

std::optional<Scaling> scaling_named(std::string_view name) {
    if (name == "integer") return Scaling::integer;
    if (name == "sharp") return Scaling::sharp;
    if (name == "smooth") return Scaling::smooth;
    return std::nullopt;
}

PictureFit fit_picture(Scaling scaling, int out_w, int out_h, int frame_w, int frame_h) {
    PictureFit fit;
    const FitRect box = four_by_three(out_w, out_h);
    if (out_w <= 0 || out_h <= 0 || frame_w <= 0 || frame_h <= 0) return fit;
    if (scaling == Scaling::integer) {
        const int k = std::min(out_w / BASE_WIDTH, out_h / BASE_HEIGHT);
        // Smaller than 640x480: the picture shrinks to what there is.
        fit.dest = k >= 1 ? centred(out_w, out_h, BASE_WIDTH * k, BASE_HEIGHT * k) : box;
        return fit;
    }
    fit.dest = box;
    if (scaling == Scaling::smooth) {
        fit.smooth = true;
        return fit;
    }
    const int kx = std::max(1, box.w / frame_w), ky = std::max(1, box.h / frame_h);
    if (frame_w * kx == box.w && frame_h * ky == box.h) return fit;  // whole multiples fill it exactly
    if (frame_w * kx > box.w || frame_h * ky > box.h || (kx == 1 && ky == 1)) {
        fit.smooth = true;  // no whole multiple helps: one smooth stretch (or shrink)
        return fit;
    }
    fit.stage_w = frame_w * kx;
    fit.stage_h = frame_h * ky;
    fit.smooth = true;
    return fit;
}

}  // namespace zo63
