// bc-assets: compiles one asset source into one of the game's data files.
//
//   bc-assets image SOURCE.txt OUT        pixel art -> image block file
//   bc-assets picture LAYOUT OUT          drawing commands -> full-screen picture
//   bc-assets screen SOURCE OUT           text screen -> 80x25 display memory file
//   bc-assets questions TABLE.tsv OUT     question table -> question file
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/assets/memory_image.h"
#include "tools/assets/picture_layout.h"
#include "tools/assets/pixel_art.h"
#include "tools/assets/question_table.h"
#include "tools/assets/text_screen.h"

namespace {

void compile(const std::string& kind, const std::filesystem::path& source, const std::filesystem::path& out) {
    using namespace bc::assets;
    if (kind == "image") {
        writeMemoryImage(out, kPictureSegment, kPictureOffset, encodeImageBlock(readPixelArt(source)));
    } else if (kind == "picture") {
        writeMemoryImage(out, kPictureSegment, kPictureOffset, encodeImageBlock(drawLayout(source).art()));
    } else if (kind == "screen") {
        writeMemoryImage(out, kTextScreenSegment, 0, readTextScreen(source));
    } else if (kind == "questions") {
        writeBytes(out, encodeQuestionFile(readQuestionTable(source)));
    } else {
        throw std::runtime_error("unknown kind '" + kind + "' (image, picture, screen or questions)");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bc-assets image|picture|screen|questions SOURCE OUT\n");
        return 2;
    }
    const std::filesystem::path out = argv[3];
    try {
        compile(argv[1], argv[2], out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bc-assets: %s\n", e.what());
        std::error_code ignored;
        std::filesystem::remove(out, ignored);  // no half-made file for the next build to trust
        return 1;
    }
    return 0;
}
