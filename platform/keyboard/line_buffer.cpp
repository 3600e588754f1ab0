/*
 * Applies one key press at a time to the typed text, the cursor and the insert mode, and tells the
 * caller what to echo. The kind of press picks one of two switches, which map its code to a small
 * editing method. A result carries a position whenever the text may have changed, and none for a
 * mere cursor move. The cursor stays between 0 and the text's length; the erasing and indexing
 * rely on that.
 */
#include "platform/keyboard/line_buffer.h"

#include <algorithm>

namespace bc {
namespace {

// Also answers cursor moves and mode switches: only the text is unchanged, so no position is
// given.
constexpr LineBuffer::Result kUnchanged{LineBuffer::Outcome::Edited, std::nullopt};
constexpr LineBuffer::Result kBell{LineBuffer::Outcome::Bell, std::nullopt};

constexpr std::size_t kTabWidth = 8;

bool isWordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Character codes with a role of their own.
namespace code {
constexpr std::uint8_t kCtrlB = 2, kCtrlC = 3, kCtrlE = 5, kCtrlF = 6, kCtrlG = 7, kBackspace = 8,
                       kTab = 9, kCtrlJ = 10, kCtrlK = 11, kCtrlL = 12, kEnter = 13, kCtrlN = 14,
                       kCtrlR = 18, kCtrlT = 20, kCtrlU = 21, kEsc = 27, kCtrlBackslash = 28,
                       kCtrlBracket = 29, kCtrl6 = 30, kCtrlMinus = 31;
}  // namespace code

// Extended codes with a role of their own.
namespace extended {
constexpr std::uint8_t kF1 = 59, kF10 = 68, kHome = 71, kLeft = 75, kRight = 77, kEnd = 79,
                       kIns = 82, kDel = 83, kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117,
                       kF11 = 133, kF12 = 134;
}  // namespace extended

}  // namespace

LineBuffer::Result LineBuffer::apply(const KeyPress& press) {
    switch (press.kind) {
    case KeyPress::Kind::Character: return applyCharacter(press.code);
    case KeyPress::Kind::Extended: return applyExtended(press.code);
    case KeyPress::Kind::CtrlBreak: return {Outcome::Break, std::nullopt};
    case KeyPress::Kind::ModifierOnly: break;
    }
    return kUnchanged;
}

LineBuffer::Result LineBuffer::applyCharacter(std::uint8_t c) {
    switch (c) {
    case code::kEnter:
        insert_ = false;
        return {Outcome::Enter, std::nullopt};
    case code::kCtrlC: return {Outcome::Break, std::nullopt};
    case code::kBackspace: return backspace();
    case code::kTab: return writeTab();
    case code::kEsc:
    case code::kCtrlU: return clear();
    // The cursor is unsigned, so at 0 it stays put instead of wrapping round to a huge position.
    case code::kCtrlBracket: return moveTo(cursor_ == 0 ? 0 : cursor_ - 1);
    case code::kCtrlBackslash: return moveRight();
    case code::kCtrlK: return moveTo(0);
    case code::kCtrlN: return moveTo(text_.size());
    case code::kCtrlB: wordLeft(); return kUnchanged;
    case code::kCtrlF: wordRight(); return kUnchanged;
    case code::kCtrlE: return truncateAtCursor();
    case code::kCtrlR: insert_ = !insert_; return kUnchanged;
    case code::kCtrlJ: insert_ = false; return kUnchanged;
    case code::kCtrlT: return kUnchanged;
    case code::kCtrlG:
    case code::kCtrlL:
    case code::kCtrl6:
    case code::kCtrlMinus: return kBell;
    // Codes without a case above go into the text as they are, control codes such as 1 included.
    default: return write(static_cast<char>(c));
    }
}

LineBuffer::Result LineBuffer::applyExtended(std::uint8_t c) {
    switch (c) {
    case extended::kLeft: return moveTo(cursor_ == 0 ? 0 : cursor_ - 1);
    case extended::kRight: return moveRight();
    case extended::kHome: return moveTo(0);
    case extended::kEnd: return moveTo(text_.size());
    case extended::kCtrlLeft: wordLeft(); return kUnchanged;
    case extended::kCtrlRight: wordRight(); return kUnchanged;
    case extended::kCtrlEnd: return truncateAtCursor();
    case extended::kIns: insert_ = !insert_; return kUnchanged;
    case extended::kDel: return deleteUnderCursor();
    case extended::kF11:
    case extended::kF12: return kUnchanged;
    default:
        // F1 to F10 have consecutive codes, 59 to 68; F11 and F12 lie apart and need their own
        // cases.
        if (c >= extended::kF1 && c <= extended::kF10) return kUnchanged;
        return kBell;
    }
}

LineBuffer::Result LineBuffer::write(char c) {
    // Overwriting inside the line adds nothing, so it still works when the line holds 255
    // characters.
    const bool grows = insert_ || cursor_ == text_.size();
    if (grows && text_.size() >= kMaxLineLength) return kBell;
    const std::size_t at = cursor_;
    if (insert_) {
        text_.insert(at, 1, c);
    } else if (at == text_.size()) {
        text_.push_back(c);
    } else {
        text_[at] = c;
    }
    ++cursor_;
    return {Outcome::Edited, at};
}

LineBuffer::Result LineBuffer::writeTab() {
    // From 1 to 8 blanks, up to the next multiple of 8: 5 at cursor 3, but 8 at cursor 8.
    const std::size_t blanks = kTabWidth - cursor_ % kTabWidth;
    // Checked before the first blank, so a tab is written whole or not at all. When overwriting,
    // only blanks past the end lengthen the line: 10 characters with the cursor at 8 become 16.
    const std::size_t length = insert_ ? text_.size() + blanks : std::max(text_.size(), cursor_ + blanks);
    if (length > kMaxLineLength) return kBell;
    const std::size_t at = cursor_;
    for (std::size_t i = 0; i < blanks; ++i) write(' ');
    return {Outcome::Edited, at};
}

// Keeps the insert mode, as deleteUnderCursor does, while the cursor moves end it.
LineBuffer::Result LineBuffer::backspace() {
    if (cursor_ > 0) {
        --cursor_;
    } else if (text_.empty()) {
        return kUnchanged;
    }
    // At the first position the character under the cursor goes.
    text_.erase(cursor_, 1);
    return {Outcome::Edited, cursor_};
}

LineBuffer::Result LineBuffer::deleteUnderCursor() {
    if (cursor_ == text_.size()) return kUnchanged;
    text_.erase(cursor_, 1);
    return {Outcome::Edited, cursor_};
}

LineBuffer::Result LineBuffer::moveRight() {
    // Comes before the write below, so a blank added at the end also leaves overwrite mode on; a
    // full line gives the bell.
    insert_ = false;
    if (cursor_ < text_.size()) {
        ++cursor_;
        return kUnchanged;
    }
    // Right at the end makes the line one blank longer.
    return write(' ');
}

LineBuffer::Result LineBuffer::truncateAtCursor() {
    insert_ = false;
    text_.erase(cursor_);
    return {Outcome::Edited, cursor_};
}

LineBuffer::Result LineBuffer::clear() {
    insert_ = false;
    text_.clear();
    cursor_ = 0;
    return {Outcome::Edited, 0};
}

LineBuffer::Result LineBuffer::moveTo(std::size_t position) {
    insert_ = false;
    cursor_ = position;
    return kUnchanged;
}

// Skips separators, then the word before them, to land on its first character: in "ab, cd" the
// cursor goes from 6 to 4, then to 0.
void LineBuffer::wordLeft() {
    insert_ = false;
    std::size_t at = cursor_;
    while (at > 0 && !isWordCharacter(text_[at - 1])) --at;
    while (at > 0 && isWordCharacter(text_[at - 1])) --at;
    cursor_ = at;
}

// Leaves the current word, then the separators after it: in "ab, cd" the cursor goes from 0 to 4,
// then to 6, the end.
void LineBuffer::wordRight() {
    insert_ = false;
    std::size_t at = cursor_;
    while (at < text_.size() && isWordCharacter(text_[at])) ++at;
    while (at < text_.size() && !isWordCharacter(text_[at])) ++at;
    cursor_ = at;
}

}  // namespace bc
