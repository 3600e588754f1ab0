/*
 * Builds the small world the game tests run in: it writes made-up pictures and text screens to a
 * temporary data folder, then starts a machine on a virtual host that reads from there. The
 * constructor writes the files, creates the machine and attaches its keyboard and speaker to the
 * host, in that order. Tests then queue keys with press and, when they need a game under way, call
 * setUpState, which loads the pictures through the machine's own loader.
 */
#include "game_fixture.h"

#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include "game/data_files.h"
#include "pc/key_names.h"
#include "tests/support/image_bytes.h"

namespace bc::test {

std::vector<std::uint8_t> memoryImage(std::uint16_t segment, std::uint16_t offset,
                                      const std::vector<std::uint8_t>& data) {
    return test::memoryImageFile(segment, offset, data);
}

std::vector<std::uint8_t> solidBlock(int width, int height, int value) {
    const int widthBits = 2 * width;
    // Four pixels share a byte, at two bits each, and a part byte is rounded up: 8 pixels take 2
    // bytes, 320 take 80.
    const int rowBytes = (widthBits + 7) / 8;
    const std::vector<std::uint8_t> rows(static_cast<std::size_t>(rowBytes * height),
                                         static_cast<std::uint8_t>(value * 0x55));
    return test::imageBlockBytes(static_cast<unsigned>(widthBits), static_cast<unsigned>(height), rows);
}

std::vector<std::uint8_t> labelledTextScreen(std::string_view label) {
    std::vector<std::uint8_t> cells;
    for (int cell = 0; cell < 80 * 25; ++cell) {
        // Cells past the label are blanks; a label over 80 characters would run on into the second
        // row.
        const auto character = static_cast<std::size_t>(cell) < label.size() ? label[cell] : ' ';
        cells.push_back(static_cast<std::uint8_t>(character));
        cells.push_back(0x70);
    }
    return cells;
}

GameFixture::GameFixture() {
    writeDataFile(data_files::kBoardPicture, memoryImage(0, 0, solidBlock(320, 200, kBoardValue)));
    writeDataFile(data_files::kSetupPicture, memoryImage(0, 0, solidBlock(320, 200, 2)));
    for (int figure = 1; figure <= 9; ++figure) {
        // Figures count from 1 and the array from 0.
        writeDataFile(data_files::kFigures[figure - 1],
                      memoryImage(0, 0, solidBlock(8, figure, figureValue(figure))));
    }
    for (int face = 1; face <= 6; ++face)
        writeDataFile(data_files::kDieFaces[face - 1], memoryImage(0, 0, solidBlock(16, 2 * face, 2)));
    writeDataFile(data_files::kForwardMarker, memoryImage(0, 0, solidBlock(8, 8, 2)));
    writeDataFile(data_files::kBackwardMarker, memoryImage(0, 0, solidBlock(8, 8, 0)));
    for (const std::string_view screen : data_files::kAll) {
        // The label is the file's own name, so a test can tell from the first row which screen is
        // shown.
        if (screen.ends_with(".mmf")) writeDataFile(screen, memoryImage(0xB800, 0, labelledTextScreen(screen)));
    }
    machine = std::make_unique<Machine>(host, FileLocations{dataDir, std::nullopt, dataDir});
    // The host is given pointers into the machine, so a test that replaces the machine must attach
    // both again.
    host.attachKeys(&machine->keyboard);
    host.attachTones(&machine->speaker);
    host.setTraceStream(&trace_);
    state = std::make_unique<GameState>();
}

void GameFixture::press(std::string_view keyName) {
    const std::optional<KeyPress> key = keyPressFromName(keyName);
    // A misspelt key name stops the test here instead of leaving the script one key short.
    if (!key) throw std::invalid_argument("not a key name: " + std::string(keyName));
    host.pressKey(*key, std::string(keyName));
}

void GameFixture::writeDataFile(std::string_view name, const std::vector<std::uint8_t>& bytes) {
    // Opening truncates, so a test can replace one of the constructor's files by writing the same
    // name again.
    std::ofstream out(dataDir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void GameFixture::setUpState(int figure1, int figure2) {
    GameState& game = *state;
    game.currentPlayer = 1;
    game.player(1).box = 1;
    game.player(2).box = 6;
    game.player(1).name = "Ann";
    game.player(2).name = "Ben";
    // The positions must agree with the boxes set above: player 1 is the mover on box 1, player 2
    // the other on box 6.
    game.otherPlayerPos = positionOfBox(6);
    game.moverPos = positionOfBox(1);
    game.questionCount = 1;
    machine->loadScreenImageFile(data_files::kBoardPicture, game.boardImage);
    // The figure numbers must be 1 to 9, as they index the array less one.
    machine->loadScreenImageFile(data_files::kFigures[figure1 - 1], game.player(1).figureImage);
    machine->loadScreenImageFile(data_files::kFigures[figure2 - 1], game.player(2).figureImage);
}

}  // namespace bc::test
