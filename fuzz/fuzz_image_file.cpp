// Memory-image files of any content, loaded into every store size the game
// uses and into display memory, then drawn at every position the game draws
// at: each step succeeds or stops with one of the documented errors.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz/work_folder.h"
#include "game/board_circuit.h"
#include "host/headless/virtual_host.h"
#include "platform/core/errors.h"
#include "platform/screen/image_file.h"

namespace {

const std::filesystem::path& workFolder() { return bc::fuzz::workFolder("images"); }

bool isLoadError(const bc::BasicError& error) {
    const auto code = static_cast<bc::ErrorCode>(error.code());
    return code == bc::ErrorCode::BadFileMode || code == bc::ErrorCode::ImageTooLarge ||
           code == bc::ErrorCode::NotDisplayMemory;
}

void drawEverywhere(bc::Screen& screen, const bc::BlockStore& store) {
    auto draw = [&](int x, int y) {
        try {
            screen.putImage(x, y, store, bc::PutAction::Copy);
        } catch (const bc::BasicError& error) {
            if (error.code() != static_cast<int>(bc::ErrorCode::IllegalFunctionCall)) std::abort();
        }
    };
    draw(0, 0);
    draw(bc::kDieFaceX, bc::kDieFaceY);
    for (const auto& box : bc::kBoxPositions) draw(box.x, box.y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(workFolder() / "fuzz.img", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    bc::DosFiles files(bc::FileLocations{workFolder(), std::nullopt, workFolder()});
    bc::VirtualHost host;
    bc::Screen screen(host, [] {});
    screen.enterGraphicsScreen();
    for (std::size_t words : {8004u, 100u, 50u}) {
        bc::BlockStore store(words);
        try {
            bc::loadScreenImageFile(files, "FUZZ.IMG", store);
        } catch (const bc::BasicError& error) {
            if (!isLoadError(error)) std::abort();
        }
        // A store that a load refused half-way still holds what was read; it is drawn too.
        drawEverywhere(screen, store);
    }
    screen.enterTextScreen();
    screen.setTextWidth(80);
    try {
        bc::loadScreenImageFile(files, "fuzz.img", screen);
    } catch (const bc::BasicError& error) {
        if (!isLoadError(error)) std::abort();
    }
    return 0;
}
