/*
 * Encodes pictures as PNG through libpng, one row at a time. Both writePngFile() overloads hand
 * writePicture() a function that fills a row; it opens and empties the file, lets writeRows()
 * encode into it, and throws with the reason after removing the remains if anything fails.
 */
#include "hosts/formats/png_file.h"

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "hosts/formats/file_targets.h"
#include "hosts/formats/output_stream.h"

namespace bc {
namespace {

// libpng's failures end the write by its jump; they are told by the caller, in one line.
extern "C" void failSilently(png_structp png, png_const_charp) { png_longjmp(png, 1); }
extern "C" void passOverWarning(png_structp, png_const_charp) {}

// Writes `height` rows of `channels` bytes a pixel into an open file;
// fillRow(y, row) gives row y.  False when libpng failed.
template <typename FillRow>
bool writeRows(std::FILE* file, int width, int height, int channels, FillRow fillRow) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failSilently, passOverWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers a failure of either creation; the destroy call copes with a null png.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Made before setjmp, so that a jump back skips no constructor or destructor and the row is
    // freed on return.
    std::vector<png_byte> row(static_cast<std::size_t>(width) * channels);
    // Zero on the first pass; a libpng failure in any call below returns here with 1.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        fillRow(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The file whole, or none: what stdio still holds is written only when the
// file is closed, so a full disk may show first there.
template <typename FillRow>
void writePicture(const std::filesystem::path& path, int width, int height, int channels, FillRow fillRow) {
    const std::string cannot = "cannot write " + path.string() + ": ";
    OutputOpening opening = openOutput(path);
    if (opening.held) throw std::runtime_error(cannot + "another running game writes it");
    // emptyOutput() runs only if opening succeeded, and fills in the problem that the throw then
    // reads. A held file is rejected above, before anything is emptied.
    if (!opening.problem.empty() || !emptyOutput(opening)) throw std::runtime_error(cannot + opening.problem);
    // From here the stream owns the descriptor, and fclose ends the lock with it. If no stream is
    // made, the descriptor is closed by hand, once errno is saved.
    std::FILE* file = ::fdopen(opening.descriptor, "wb");
    if (file == nullptr) {
        const int error = errno;
        ::close(opening.descriptor);
        throw std::runtime_error(cannot + std::strerror(error));
    }
    // Cleared so that an older error is not blamed; a libpng failure that sets no errno is told as
    // EIO.
    errno = 0;
    bool written = writeRows(file, width, height, channels, fillRow);
    int error = errno != 0 ? errno : EIO;
    written = std::ferror(file) == 0 && written;
    // The file is closed whatever happened before, but its error is taken only when there was no
    // earlier one.
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written) return;
    removeFailedFile(path);
    throw std::runtime_error(cannot + std::strerror(error));
}

}  // namespace

void writePngFile(const std::filesystem::path& path, const Frame& frame) {
    writePicture(path, frame.width, frame.height, 3, [&frame](int y, png_byte* row) {
        for (int x = 0; x < frame.width; ++x) {
            const std::uint32_t rgb = frame.pixels[static_cast<std::size_t>(y) * frame.width + x];
            // Each cast keeps the low eight bits: 0x12AB34 becomes 0x12, 0xAB, 0x34.
            row[x * 3] = static_cast<png_byte>(rgb >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(rgb >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(rgb);
        }
    });
}

// `rgba` must hold width * height * 4 bytes, with no padding between rows.
void writePngFile(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgba) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    writePicture(path, width, height, 4, [&](int y, png_byte* row) {
        std::copy_n(rgba.data() + rowBytes * static_cast<std::size_t>(y), rowBytes, row);
    });
}

}  // namespace bc
