// bc-make-icons PICTURE DETAIL OUTPUT_FOLDER NAME SIZE...: draws the drawing
// of one of the game's memory-image pictures as square icons, one
// OUTPUT_FOLDER/SIZExSIZE/apps/NAME.png for each size, laid out as the
// hicolor icon theme wants them.  DETAIL, X,Y,WIDTH,HEIGHT in the picture's
// pixels, is what the sizes too small for the whole drawing show.
#include <charconv>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "hosts/formats/png_file.h"
#include "packaging/icons/cga_picture.h"
#include "packaging/icons/icon_drawing.h"

namespace {

int parseSize(const std::string& text) {
    int size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc{} || end != text.data() + text.size() || size < 1 || size > 1024) {
        throw std::runtime_error("an icon size is a number 1..1024, not \"" + text + "\"");
    }
    return size;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::cerr << "usage: bc-make-icons PICTURE DETAIL OUTPUT_FOLDER NAME SIZE...\n";
        return 2;
    }
    try {
        const bc::icons::CgaPicture picture = bc::icons::readImageBlockFile(argv[1]);
        const bc::icons::CgaPicture drawing = bc::icons::cropToDrawing(picture);
        const bc::icons::CgaPicture detail = bc::icons::cropRegion(picture, bc::icons::parseRegion(argv[2]));
        const std::filesystem::path output = argv[3];
        const std::string name = argv[4];
        for (int i = 5; i < argc; ++i) {
            const int size = parseSize(argv[i]);
            const std::filesystem::path folder = output / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
            std::filesystem::create_directories(folder);
            const bc::icons::RgbaImage icon = bc::icons::drawSizedIcon(drawing, detail, size);
            bc::writePngFile(folder / (name + ".png"), icon.width, icon.height, icon.rgba);
        }
    } catch (const std::exception& error) {
        std::cerr << "bc-make-icons: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
