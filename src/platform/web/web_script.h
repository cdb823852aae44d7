#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/machine.h"
#include "platform/web/web_files.h"

namespace zo63 {

struct WebScriptOptions {
    std::string script_text;
    std::filesystem::path shots_dir = "/zo63-shots";  // where the shots pass through
    MachineOptions machine;
    WrittenFiles files;  // downloads of what the reader writes, as in a real-time run
};

// A scripted run in the page, exactly as the headless run: the same script
// language, virtual time and state lines (HeadlessFrontend does the work).
// Each `state` line goes to the page's state list, each `shot` PNG to the
// page as an image. Now and then (every 50 ms of real time) the run shows its
// frame and yields, so the page stays responsive; that changes nothing the
// run computes. Returns as run_headless does (3 when the script is used up,
// 2 for a bad script).
int run_web_script(const WebScriptOptions& options, const std::function<void(Machine&)>& program);

}  // namespace zo63
