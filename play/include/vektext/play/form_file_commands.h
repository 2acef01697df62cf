#pragma once
// `save FILE` and `load FILE`: the play script's bag as a form file holding
// one control. Loading takes the control named vekText1, or the file's only
// control, which must be a vekText; the bag is replaced only when the whole
// file was read.

#include <string>

#include "vektext/headless/headless_host.h"

namespace vektext::play {

inline constexpr const char* kScriptControlName = "vekText1";

void saveBag(const headless::MemoryPropertyBag& bag, const std::string& path);
void loadBag(headless::MemoryPropertyBag& bag, const std::string& path);

}  // namespace vektext::play
