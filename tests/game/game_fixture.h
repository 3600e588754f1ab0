// A machine on a virtual host with a small data folder of fixture images
// and screens, for tests of the game's own steps.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_state.h"
#include "hosts/headless/virtual_host.h"
#include "platform/machine.h"
#include "tests/support/temp_folder.h"

namespace bc::test {

// A memory-image file: header (kind, segment, offset, length) and data.
std::vector<std::uint8_t> memoryImage(std::uint16_t segment, std::uint16_t offset,
                                      const std::vector<std::uint8_t>& data);
// An image block w x h pixels, every pixel of the given value.
std::vector<std::uint8_t> solidBlock(int width, int height, int value);
// An 80x25 text screen whose first row starts with the label.
std::vector<std::uint8_t> labelledTextScreen(std::string_view label);

// The fixture's pictures: the board is all value 1; figure n is 8 pixels
// wide and n rows high, in value 3 when n is odd and 2 when it is even, so
// that its height and value tell which figure is drawn.
inline constexpr int kBoardValue = 1;
inline constexpr int figureValue(int figure) { return figure % 2 == 1 ? 3 : 2; }

class GameFixture {
public:
    GameFixture();

    void press(std::string_view keyName);
    std::string trace() const { return trace_.str(); }
    void writeDataFile(std::string_view name, const std::vector<std::uint8_t>& bytes);
    // Fills the state as start-up leaves it: boxes 1 and 6, figures 1 and 2
    // (or the given ones), the board picture in boardImage, player 1 to move.
    void setUpState(int figure1 = 1, int figure2 = 2);

    TempFolder dataFolder;
    std::filesystem::path dataDir = dataFolder.root();
    VirtualHost host;
    std::unique_ptr<Machine> machine;
    std::unique_ptr<GameState> state;

private:
    std::ostringstream trace_;
};

}  // namespace bc::test
