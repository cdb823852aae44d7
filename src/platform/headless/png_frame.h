#pragma once

// The PNG writer and reader moved to the machine (the SDL front end's
// screenshots use them too); this name stays for existing callers.
#include "platform/png_frame.h"
