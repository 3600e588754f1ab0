// The one state record of a run: both players, the question bank and every
// image block.  All numbers are single-precision reals, as the game keeps
// them; all but questionCount hold whole values.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "game/board_circuit.h"
#include "platform/screen/block_store.h"
#include "questions/question_bank.h"

namespace bc {

// Store sizes in 16-bit words.  A full-screen block takes 16004 bytes.
inline constexpr std::size_t kBoardImageWords = 8004;
inline constexpr std::size_t kDieFaceWords = 100;
inline constexpr std::size_t kFigureWords = 100;
inline constexpr std::size_t kMarkerWords = 50;

inline constexpr int kCategoryCount = 4;

// A screen position (x, y) in pixels, kept as reals: the top-left corner of
// a drawn block, taken from a box of the board.
struct Position {
    Position() = default;
    constexpr Position(BoxPosition at) : x(static_cast<float>(at.x)), y(static_cast<float>(at.y)) {}
    float x = 0;
    float y = 0;
    friend bool operator==(const Position&, const Position&) = default;
};

// Four flags indexed by category 1..4, each 0 or 1.
class CategoryFlags {
public:
    float& operator[](int category) { return flags_[category - 1]; }
    float operator[](int category) const { return flags_[category - 1]; }
    int countSet() const {
        int count = 0;
        for (const float flag : flags_)
            if (flag == 1) ++count;
        return count;
    }
    void clearAll() { flags_.fill(0); }

private:
    std::array<float, kCategoryCount> flags_{};
};

struct Player {
    std::string name;  // 0..10 characters
    BlockStore figureImage{kFigureWords};
    float box = 0;  // 1..22
    CategoryFlags categoryWon;
    // The category box has already made its category pending for this player.
    CategoryFlags boxUsed;
};

struct GameState {
    float currentPlayer = 0;  // 1 or 2
    std::array<Player, 2> players;
    Position otherPlayerPos;
    Position moverPos;
    CategoryFlags pendingCategory;  // shared by both players
    float questionCount = 0;
    QuestionBank questionBank;
    BlockStore boardImage{kBoardImageWords};
    std::array<BlockStore, 6> dieFaceImages{BlockStore(kDieFaceWords), BlockStore(kDieFaceWords),
                                            BlockStore(kDieFaceWords), BlockStore(kDieFaceWords),
                                            BlockStore(kDieFaceWords), BlockStore(kDieFaceWords)};
    BlockStore forwardMarker{kMarkerWords};
    BlockStore backwardMarker{kMarkerWords};

    // Values of one turn.
    float rollValue = 0;
    float forwardBox = 0;
    float backwardBox = 0;
    Position forwardPos;
    Position backwardPos;

    Player& player(float number) { return players[number == 1 ? 0 : 1]; }
    Player& mover() { return player(currentPlayer); }
    Player& otherPlayer() { return player(currentPlayer == 1 ? 2 : 1); }
    BlockStore& dieFace(float value) { return dieFaceImages[static_cast<std::size_t>(value) - 1]; }
};

}  // namespace bc
