#pragma once

#include "display/display_driver.h"
#include "platform/machine.h"
#include "platform/virtual_frontend.h"

// A machine without sound and its display driver, built once per fuzz
// process: building a machine for every input would cost more than the code
// under test. Each target sets the video mode it needs before each input.
struct FuzzMachine {
    zo63::VirtualFrontend frontend;
    zo63::Machine machine{frontend, zo63::MachineOptions{.sound_card = false}};
    zo63::DisplayDriver display{machine};
};

inline FuzzMachine& fuzz_machine() {
    static FuzzMachine m;
    return m;
}
