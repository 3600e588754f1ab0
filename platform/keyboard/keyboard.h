// The keyboard: the type-ahead key queue, the three ways the game reads it
// (pollKey, waitKey, and the line entry in line_entry.h) and the help-key
// trap that takes F1 away from them.
//
// Every call, keyDown included, comes on the game's thread: the hosts hand
// their keys over there (the window through its game clock), so the
// keyboard needs no lock.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "host/host.h"

namespace bc {

inline constexpr std::size_t kKeyQueueCapacity = 15;

class Keyboard : public KeySink {
public:
    explicit Keyboard(Host& host);

    // Key arrival: the trap decision, then the queue (a press into a full
    // queue is lost).  Every key down, modifiers and trapped F1 included,
    // counts for the pause.
    void keyDown(const KeyPress& press) override;

    // "" when no key waits; one character; or "\0" and the extended code.
    // Ctrl+Break is thrown away.  Never waits.
    std::string pollKey();
    // Waits for one key; returns one character ("\0" for an extended key or
    // Ctrl+Break).  No trap check while waiting.
    std::string waitKey();

    // The idle wait of a poll loop: returns once a key waits or a trapped
    // F1 is pending.  A poll loop is: checkTraps, pollKey, and this when empty.
    void waitForKeyOrTrap();

    // The help-key trap.
    void setHelpKeyHandler(std::function<void()> handler);
    void helpKeyOn();
    void helpKeyOff();
    void checkTraps();
    // For a handler about to leave by throwing to its target: the trap is
    // no longer held, so the next F1 enters the handler again.
    void releaseHelpTrap();

    // For the line entry: the oldest press, waiting for one.
    KeyPress takePress();
    // For the pause: the number of key downs so far.
    std::uint64_t keyDownCount() const;
    // For the fatal report: throws away the presses waiting.
    void discardWaitingKeys();
    bool keyWaiting() const;
    // The presses waiting in the queue (never more than kKeyQueueCapacity).
    std::size_t waitingKeys() const;

private:
    // pending, on, not held and a handler to run.
    bool trapDue() const;

    Host& host_;
    std::deque<KeyPress> queue_;
    std::uint64_t keyDowns_ = 0;
    std::function<void()> handler_;
    bool on_ = false;
    bool held_ = false;
    bool pending_ = false;
};

}  // namespace bc
