// Memory-image files of any content, read from memory by the game's own
// reader into a store of a size the game uses or into display memory: each
// load succeeds or stops with one of the documented errors.  A store's block
// is then drawn at the places the game draws such a block, with every put
// action at the first; the board's store is captured back as the help menu
// captures the board; and the screen is rendered.
//
// The header's kind byte, which the reader never looks at, picks where the
// file goes: the board's, a figure's or a marker's store, or the text screen
// at 80 or 40 columns.  One destination a run keeps each run to one pass
// over the screen, so that the fuzzer runs fast.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>
#include <string_view>

#include "game/board_circuit.h"
#include "game/game_state.h"
#include "hosts/headless/virtual_host.h"
#include "platform/core/errors.h"
#include "platform/screen/image_file.h"
#include "tests/support/memory_bytes.h"

namespace {

[[noreturn]] void breach(const char* what) {
    std::fprintf(stderr, "image file: %s\n", what);
    std::abort();
}

bool isLoadError(const bc::BasicError& error) {
    const auto code = static_cast<bc::ErrorCode>(error.code());
    return code == bc::ErrorCode::BadFileMode || code == bc::ErrorCode::ImageTooLarge ||
           code == bc::ErrorCode::NotDisplayMemory;
}

template <typename Load>
void loadChecked(Load load) {
    try {
        load();
    } catch (const bc::BasicError& error) {
        if (!isLoadError(error)) breach("a load failed with an error of no load");
    }
}

// Drawing fails only with "Illegal function call" (off the screen, past the
// store); false then.
bool drawChecked(bc::Screen& screen, int x, int y, const bc::BlockStore& store, bc::PutAction action) {
    try {
        screen.putImage(x, y, store, action);
        return true;
    } catch (const bc::BasicError& error) {
        if (error.code() != static_cast<int>(bc::ErrorCode::IllegalFunctionCall)) breach("drawing failed otherwise");
        return false;
    }
}

struct Place {
    int x;
    int y;
};

// Draws the store at the first place with every put action, then at the
// others as the game does; a block refused once is not drawn again (a refusal
// costs far more than a draw, and the refusals are alike).
void drawAt(bc::Screen& screen, const bc::BlockStore& store, std::span<const Place> places) {
    for (const bc::PutAction action : {bc::PutAction::Or, bc::PutAction::And, bc::PutAction::InvertedCopy,
                                       bc::PutAction::Xor, bc::PutAction::Copy}) {
        if (!drawChecked(screen, places[0].x, places[0].y, store, action)) return;
    }
    for (const Place& place : places.subspan(1)) {
        if (!drawChecked(screen, place.x, place.y, store, bc::PutAction::Copy)) return;
    }
}

// The help menu's capture of the whole screen holds the screen's bytes row
// by row after its header.  (Putting it back is the Copy at the corner that
// drawAt has done.)
void captureScreen(bc::Screen& screen) {
    bc::BlockStore board(bc::kBoardImageWords);
    screen.getImage(0, 0, bc::kGraphicsWidth - 1, bc::kGraphicsHeight - 1, board);
    const std::vector<std::uint8_t> shown = screen.contents().pixelBytes;
    if (!std::ranges::equal(board.bytes().subspan(4, shown.size()), shown)) breach("a captured screen differs from it");
}

void renderChecked(const bc::Screen& screen, int width) {
    static bc::Frame frame;
    screen.render(frame, bc::RenderOptions{});
    if (frame.width != width || frame.height != bc::kGraphicsHeight ||
        frame.pixels.size() != static_cast<std::size_t>(width * bc::kGraphicsHeight)) {
        breach("a frame of the wrong size");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<Place> boxes = [] {
        std::vector<Place> places;
        for (const auto& box : bc::kBoxPositions) places.push_back({box.x, box.y});
        return places;
    }();
    static const std::vector<Place> dieAndBoxes = [] {
        std::vector<Place> places{{bc::kDieFaceX, bc::kDieFaceY}};
        places.insert(places.end(), boxes.begin(), boxes.end());
        return places;
    }();
    static const std::vector<Place> corner{{0, 0}};
    struct Destination {
        std::size_t words;  // 0: the text screen
        int columns;
        const std::vector<Place>* places;
    };
    static const Destination destinations[] = {
        {bc::kBoardImageWords, 40, &corner}, {bc::kFigureWords, 40, &dieAndBoxes}, {bc::kMarkerWords, 40, &boxes},
        {0, 80, nullptr}, {0, 40, nullptr}};
    const Destination& destination = destinations[(size > 0 ? data[0] : 0) % std::size(destinations)];

    bc::VirtualHost host;
    bc::Screen screen(host, [] {});
    bc::test::MemoryBytes image(std::string_view(reinterpret_cast<const char*>(data), size));
    if (destination.words == 0) {
        screen.setTextWidth(destination.columns);
        loadChecked([&] { bc::loadScreenImage(image, screen); });
    } else {
        screen.enterGraphicsScreen();
        bc::BlockStore store(destination.words);
        loadChecked([&] { bc::loadScreenImage(image, store); });
        // A store that a load refused half-way still holds what was read; it is drawn too.
        drawAt(screen, store, *destination.places);
        if (destination.places == &corner) captureScreen(screen);
    }
    renderChecked(screen, destination.columns * 8);
    return 0;
}
