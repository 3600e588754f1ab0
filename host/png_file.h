// Writes a picture as an 8-bit RGB PNG file.
#pragma once

#include <filesystem>

#include "host/host.h"

namespace bc {

// Throws std::runtime_error when the file cannot be written.
void writePngFile(const std::filesystem::path& path, const Frame& frame);

}  // namespace bc
