/*
 * Passes the RGBA bytes to libpng's simplified write API in a single call and turns a failed write
 * into an exception.
 */
#include "packaging/icons/png_output.h"

#include <png.h>

#include <stdexcept>

namespace bc::icons {

void writeRgbaPng(const std::filesystem::path& file, const RgbaImage& image) {
    png_image description{};
    description.version = PNG_IMAGE_VERSION;
    description.width = static_cast<png_uint_32>(image.width);
    description.height = static_cast<png_uint_32>(image.height);
    description.format = PNG_FORMAT_RGBA;
    const bool written =
        png_image_write_to_file(&description, file.c_str(), 0, image.rgba.data(), 0, nullptr) != 0;
    // Copied before the image is freed and before the throw, so the failing path releases libpng's
    // data too.
    const std::string problem = description.message;
    png_image_free(&description);
    if (!written) throw std::runtime_error("cannot write " + file.string() + ": " + problem);
}

}  // namespace bc::icons
