#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "packer/sources.h"

// A small but complete issue built in memory, for tests: change or add files
// and pack it with pack_issue.

namespace zo63 {

// The fixture's menu palette (8-bit): entry i is (i, 255 - i, i / 2), every
// entry distinct, so indexed pictures keep their indexes.
std::vector<uint8_t> fixture_palette();

// An indexed PNG in the fixture palette filled with `index`.
std::vector<uint8_t> fixture_png(int width, int height, uint8_t index);

// A four-channel "M.K." module of one empty pattern, with `title`.
std::vector<uint8_t> fixture_module(const std::string& title);

// The issue: 40 menu lines (a CEL picture line, a heading, an article entry at
// line 4 and a 320x200 picture entry at line 5), one CEL named DOT, the
// fixed blocks, 14 buttons, pointers, the music box and the hidden screen.
IssueSources fixture_issue_sources();

}  // namespace zo63
