#pragma once

// A reader with an empty issue on a virtual-time machine in a temporary
// folder holding the two module files (tunes of different pitch).

#include <memory>

#include "content/archive_fixture.h"
#include "music/mod_fixture.h"
#include "music/music.h"
#include "platform/machine.h"
#include "platform/virtual_frontend.h"
#include "reader/reader.h"

namespace zo63::testing {

struct MusicBench {
    TempDir dir;
    VirtualFrontend frontend;
    std::unique_ptr<Machine> machine;
    Issue issue;
    std::unique_ptr<Reader> reader;

    explicit MusicBench(bool card = true, bool module_files = true) {
        if (module_files) {
            write_bytes(dir / std::string(MODULE_NAMES[0]), square_wave_mod(TUNE_0_PERIOD));
            write_bytes(dir / std::string(MODULE_NAMES[1]), square_wave_mod(TUNE_1_PERIOD));
        }
        MachineOptions o;
        o.current_directory = dir.path();
        o.sound_card = card;
        machine = std::make_unique<Machine>(frontend, o);
        reader = std::make_unique<Reader>(*machine, issue, ReaderOptions{"none", nullptr});
    }

    MusicState& music() { return reader->music; }
    SoundCard& sound() { return machine->sound; }

    // Which tune the player sounds from its start: 0, 1, or -1 for silence
    // or anything else. Renders (and so moves the player on).
    int tune_heard() {
        constexpr size_t FRAMES = 4800;
        const auto heard = render(sound().player(), FRAMES);
        if (heard == reference_render(square_wave_mod(TUNE_0_PERIOD), FRAMES)) return 0;
        if (heard == reference_render(square_wave_mod(TUNE_1_PERIOD), FRAMES)) return 1;
        return -1;
    }
};

}  // namespace zo63::testing
