/*
 * Holds one libopenmpt module behind a mutex. load parses a new module outside the lock and swaps
 * it in, while render fills a buffer with module sound or with silence. The dither and mix
 * settings live in the player and are applied to each module as it loads, and to the held module
 * when they change.
 */
#include "platform/module_player.h"

#include <algorithm>
#include <cmath>
#include <libopenmpt/libopenmpt.hpp>
#include <sstream>

namespace zo63 {

namespace {

// libopenmpt's own log goes nowhere: a file that is no module simply loads nothing.
class NullLog : public std::ostream {
public:
    NullLog() : std::ostream(nullptr) {}
};

constexpr int32_t LINEAR_INTERPOLATION = 2;

// The gain in millibel of a volume in percent (100%: 0 mB); 0% is silenced in render.
int32_t gain_millibel(int percent) {
    // Gain is 20*log10 of the volume ratio, in millibel. For example, 200% gives
    // lround(2000*0.30103) = 602 mB and 50% gives -602 mB. 0% returns 0 here because render
    // outputs silence instead.
    return percent <= 0 ? 0 : static_cast<int32_t>(std::lround(2000.0 * std::log10(percent / 100.0)));
}

void apply_mix(openmpt::module& module, int volume_percent, int separation_percent) {
    module.set_render_param(openmpt::module::RENDER_MASTERGAIN_MILLIBEL, gain_millibel(volume_percent));
    module.set_render_param(openmpt::module::RENDER_STEREOSEPARATION_PERCENT, separation_percent);
}

}  // namespace

ModulePlayer::ModulePlayer() = default;
ModulePlayer::~ModulePlayer() = default;

void ModulePlayer::configure(openmpt::module& module) const {
    // -1 repeats the module endlessly, so render rarely runs out of sound.
    module.set_repeat_count(-1);
    module.ctl_set_integer("dither", dither_ ? 1 : 0);
    apply_mix(module, volume_percent_, separation_percent_);
    // The UltraSound's synthesiser joins a sample's points with straight
    // lines; two taps is libopenmpt's linear interpolation.
    module.set_render_param(openmpt::module::RENDER_INTERPOLATIONFILTER_LENGTH, LINEAR_INTERPOLATION);
}

bool ModulePlayer::load(std::span<const uint8_t> bytes) {
    std::unique_ptr<openmpt::module> fresh;
    try {
        NullLog log;
        fresh = std::make_unique<openmpt::module>(bytes.data(), bytes.size(), log);
        configure(*fresh);
    } catch (const openmpt::exception&) {
        // A failed parse leaves fresh empty, so the swap below still drops the old module and load
        // returns false.
        fresh.reset();
    }
    // The old module is moved into this local and destroyed only after the inner block releases
    // the lock, which keeps its teardown outside the locked section.
    std::unique_ptr<openmpt::module> old;
    {
        std::lock_guard guard(lock_);
        old = std::move(module_);
        module_ = std::move(fresh);
        playing_ = false;
    }
    return loaded();
}

void ModulePlayer::unload() {
    // Declared before the guard, so the module is destroyed after the lock is released.
    std::unique_ptr<openmpt::module> old;
    std::lock_guard guard(lock_);
    old = std::move(module_);
    playing_ = false;
}

void ModulePlayer::start() {
    std::lock_guard guard(lock_);
    if (module_) module_->set_position_order_row(0, 0);
    playing_ = true;
}

void ModulePlayer::stop() {
    std::lock_guard guard(lock_);
    playing_ = false;
}

bool ModulePlayer::playing() const {
    std::lock_guard guard(lock_);
    return playing_;
}

bool ModulePlayer::loaded() const {
    std::lock_guard guard(lock_);
    return module_ != nullptr;
}

void ModulePlayer::set_dither(bool on) {
    std::lock_guard guard(lock_);
    dither_ = on;
    if (module_) module_->ctl_set_integer("dither", on ? 1 : 0);
}

void ModulePlayer::set_mix(int volume_percent, int separation_percent) {
    std::lock_guard guard(lock_);
    volume_percent_ = std::clamp(volume_percent, 0, 200);
    separation_percent_ = std::clamp(separation_percent, 0, 200);
    if (module_) apply_mix(*module_, volume_percent_, separation_percent_);
}

void ModulePlayer::render(int16_t* interleaved, size_t frames) {
    std::lock_guard guard(lock_);
    size_t done = 0;
    if (playing_ && module_ && volume_percent_ > 0) {
        while (done < frames) {
            // read_interleaved_stereo can return fewer frames than asked, so the loop keeps
            // asking; 2 * done is the sample offset of the next unfilled frame.
            size_t got = module_->read_interleaved_stereo(SAMPLE_RATE, frames - done, interleaved + 2 * done);
            if (got == 0) break;  // the module has nothing more (repetition is on, so rarely)
            done += got;
        }
    }
    // Zeroes whatever was not rendered, which is the whole buffer when stopped, muted or empty.
    std::fill(interleaved + 2 * done, interleaved + 2 * frames, int16_t{0});
}

}  // namespace zo63
