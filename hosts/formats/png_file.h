// Writes pictures as 8-bit PNG files: the shown screen (RGB) and pictures
// with transparency (RGBA), such as the desktop icons.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "host/host.h"

namespace bc {

// Each throws std::runtime_error when the file cannot be written.
void writePngFile(const std::filesystem::path& path, const Frame& frame);
// rgba: four bytes a pixel, row by row.
void writePngFile(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace bc
