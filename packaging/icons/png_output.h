// Writes an icon as an 8-bit RGBA PNG file.
#pragma once

#include <filesystem>

#include "packaging/icons/icon_drawing.h"

namespace bc::icons {

// Throws std::runtime_error when the file cannot be written.
void writeRgbaPng(const std::filesystem::path& file, const RgbaImage& image);

}  // namespace bc::icons
