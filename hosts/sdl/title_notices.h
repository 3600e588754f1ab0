// What the window's title says: the game's name, and for a few seconds after
// the window told something on standard error (a stopped recording, a saved
// or failed screenshot, a start without sound), that too, so that a player
// who started the game from the desktop, with no terminal, sees it.  Several
// told at once are shown one after another.
#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <utility>

namespace bc {

class TitleNotices {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kShownFor = std::chrono::seconds(5);

    explicit TitleNotices(std::string name) : name_(std::move(name)) {}

    void add(std::string message, Clock::time_point now);
    // The title at `now`: the name, with the notice shown then.
    std::string titleAt(Clock::time_point now);
    // When the title changes next; Clock::time_point::max() when it stays.
    Clock::time_point nextChange() const { return waiting_.empty() ? Clock::time_point::max() : shownUntil_; }

private:
    std::string name_;
    std::deque<std::string> waiting_;  // the front one is shown
    Clock::time_point shownUntil_{};
};

}  // namespace bc
