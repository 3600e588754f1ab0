#include "platform/keyboard/keyboard.h"

#include <utility>

namespace bc {

Keyboard::Keyboard(Host& host) : host_(host) {}

void Keyboard::keyDown(const KeyPress& press) {
    ++keyDowns_;
    if (press.helpKey && on_) {
        pending_ = true;
    } else if (press.kind == KeyPress::Kind::ModifierOnly) {
        // Ends a pause (the count above) and is nothing to the readers.
    } else if (press.kind == KeyPress::Kind::Extended && !isKnownExtendedCode(press.code)) {
        // A key the PC keyboard gives no code for: every reader ignores it.
    } else if (queue_.size() < kKeyQueueCapacity) {
        queue_.push_back(press);
    }
    host_.wake();
}

std::string Keyboard::pollKey() {
    while (!queue_.empty()) {
        const KeyPress press = queue_.front();
        queue_.pop_front();
        switch (press.kind) {
        case KeyPress::Kind::Character:
            return std::string(1, static_cast<char>(press.code));
        case KeyPress::Kind::Extended:
            return std::string{'\0', static_cast<char>(press.code)};
        case KeyPress::Kind::CtrlBreak:
        case KeyPress::Kind::ModifierOnly:
            break;  // thrown away; look at the next press
        }
    }
    return {};
}

std::string Keyboard::waitKey() {
    const KeyPress press = takePress();
    if (press.kind == KeyPress::Kind::Character) return std::string(1, static_cast<char>(press.code));
    return std::string(1, '\0');
}

KeyPress Keyboard::takePress() {
    host_.waitUntil([this] { return keyWaiting(); }, kNoDeadline, Host::WaitKind::Key);
    const KeyPress press = queue_.front();
    queue_.pop_front();
    return press;
}

void Keyboard::waitForKeyOrTrap() {
    host_.waitUntil([this] { return !queue_.empty() || trapDue(); }, kNoDeadline, Host::WaitKind::Key);
}

bool Keyboard::trapDue() const { return pending_ && on_ && !held_ && handler_; }

void Keyboard::setHelpKeyHandler(std::function<void()> handler) { handler_ = std::move(handler); }

void Keyboard::helpKeyOn() {
    on_ = true;
    held_ = false;
    host_.wake();
}

void Keyboard::helpKeyOff() {
    on_ = false;
    held_ = false;
    pending_ = false;
}

void Keyboard::checkTraps() {
    if (!trapDue()) return;
    pending_ = false;
    held_ = true;
    // The handler normally releases the trap and throws to its target.  One
    // that returns lets the step go on, and must not leave the trap held for
    // good.
    handler_();
    if (on_) held_ = false;
}

void Keyboard::releaseHelpTrap() {
    if (on_) held_ = false;
}

std::uint64_t Keyboard::keyDownCount() const { return keyDowns_; }

void Keyboard::discardWaitingKeys() { queue_.clear(); }

bool Keyboard::keyWaiting() const { return !queue_.empty(); }

std::size_t Keyboard::waitingKeys() const { return queue_.size(); }

}  // namespace bc
