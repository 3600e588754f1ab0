#include "hosts/formats/png_file.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace bc {
namespace {

// Writes `height` rows of `channels` bytes a pixel; fillRow(y, row) gives row y.
template <typename FillRow>
void writeRows(const std::filesystem::path& path, int width, int height, int channels, FillRow fillRow) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) throw std::runtime_error("cannot write " + path.string());

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("cannot write " + path.string());
    }
    std::vector<png_byte> row(static_cast<std::size_t>(width) * channels);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write " + path.string());
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, width, height, 8, channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        fillRow(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

}  // namespace

void writePngFile(const std::filesystem::path& path, const Frame& frame) {
    writeRows(path, frame.width, frame.height, 3, [&frame](int y, png_byte* row) {
        for (int x = 0; x < frame.width; ++x) {
            const std::uint32_t rgb = frame.pixels[static_cast<std::size_t>(y) * frame.width + x];
            row[x * 3] = static_cast<png_byte>(rgb >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(rgb >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(rgb);
        }
    });
}

void writePngFile(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgba) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    writeRows(path, width, height, 4, [&](int y, png_byte* row) {
        std::copy_n(rgba.data() + rowBytes * static_cast<std::size_t>(y), rowBytes, row);
    });
}

}  // namespace bc
