// Writing the game's data files: memory images (pc/image_format.h) and plain bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace bc::assets {

// Where the pictures say they were saved from; the game loads them into its
// own stores and never looks at it.
inline constexpr std::uint16_t kPictureSegment = 0x1000;
inline constexpr std::uint16_t kPictureOffset = 0x0000;
// Text screens land in the display memory of the text screen.
inline constexpr std::uint16_t kTextScreenSegment = 0xB800;

// Fails (std::runtime_error) when the data is too long for the header or the
// file cannot be written.
void writeMemoryImage(const std::filesystem::path& file, std::uint16_t segment, std::uint16_t offset,
                      std::span<const std::uint8_t> data);

// Writes bytes as they are (the question file).
void writeBytes(const std::filesystem::path& file, std::span<const std::uint8_t> data);

}  // namespace bc::assets
