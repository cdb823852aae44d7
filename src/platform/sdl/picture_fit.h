#pragma once

#include <optional>
#include <string_view>

namespace zo63 {

// How the machine's picture fills the window or the screen. Every mode is
// shown at 4:3, as a monitor showed it.
//   integer: whole multiples of 640x480 only, with borders (crisp, smaller);
//   sharp:   each machine pixel grows by the largest whole factor that fits,
//            then a smooth fit covers the rest (crisp and fills the screen);
//   smooth:  one smooth stretch to the largest 4:3 area.
enum class Scaling { integer, sharp, smooth };

std::optional<Scaling> scaling_named(std::string_view name);

struct FitRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const FitRect&) const = default;
};

// Where a frame of frame_w x frame_h goes in an output of out_w x out_h
// pixels: `dest`, the area it covers (centred, 4:3); `stage_w` x `stage_h`,
// when not 0, the size of the whole-multiple copy made first (nearest
// neighbour) and then stretched smoothly to `dest`; `smooth`, whether the
// last stretch is smooth (otherwise nearest neighbour).
struct PictureFit {
    FitRect dest;
    int stage_w = 0, stage_h = 0;
    bool smooth = false;
};

PictureFit fit_picture(Scaling scaling, int out_w, int out_h, int frame_w, int frame_h);

}  // namespace zo63
