/*
 * Queues short notices and builds the window title from the game's name and the notice at the
 * front, with the caller supplying the time.
 */
#include "hosts/sdl/title_notices.h"

namespace bc {

void TitleNotices::add(std::string message, Clock::time_point now) {
    if (waiting_.empty()) shownUntil_ = now + kShownFor;
    waiting_.push_back(std::move(message));
}

std::string TitleNotices::titleAt(Clock::time_point now) {
    while (!waiting_.empty() && now >= shownUntil_) {
        waiting_.pop_front();
        // Counted from the old end, not from `now`: with two notices ending at 5 s and 10 s, a
        // call at 12 s drops both.
        shownUntil_ += kShownFor;
    }
    return waiting_.empty() ? name_ : name_ + " - " + waiting_.front();
}

}  // namespace bc
