// The files a headless "snap" writes: NAME.png (the picture as shown, in the
// builds that write PNG pictures), NAME.txt (the characters), and NAME.attr
// (text screen) or NAME.pix (graphics screen).
#pragma once

#include <filesystem>
#include <string_view>

#include "host/host.h"

namespace bc {

void writeSnapshotFiles(const ScreenView& screen, const std::filesystem::path& folder,
                        std::string_view name);

}  // namespace bc
