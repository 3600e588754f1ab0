/*
 * Plays tones and melodies by queueing tone records and counting them down one base tick at a
 * time. playTone and playMusic add records, startPlayback takes the first, and elapseBaseTick
 * shortens the current one and moves on to the next. The waits for queue room, for counted records
 * and for silence end only as records run down or playback is stopped, so ticks must keep arriving
 * while a caller waits.
 */
#include "platform/sound/speaker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/errors.h"
#include "platform/sound/fail_places.h"
#include "platform/sound/tone_rules.h"

namespace bc {

namespace {
constexpr double kUnitsPerClockTick = 22;
constexpr double kLongestToneTicks = 65535;
constexpr double kMostUnits = 65535;

// Pitches above 20 kHz are out of hearing and are played as silence; this
// covers frequency 32767 (divisor 36) and 0 (divisor 18).
constexpr std::uint16_t kLowestAudibleDivisor = 60;
constexpr bool audibleDivisor(std::uint16_t divisor) { return divisor >= kLowestAudibleDivisor; }

std::string toneFields(const ToneRecord& record) {
    return std::to_string(record.divisor) + ' ' + std::to_string(record.durationBaseTicks) + ' ' +
           (record.counted ? '1' : '0');
}
}  // namespace

Speaker::Speaker(Host& host) : host_(host) {}

void Speaker::playTone(int frequency, double durationTicks) {
    // Written as a negation so that NaN is refused too.
    if (!(durationTicks >= 0)) fail(ErrorCode::IllegalFunctionCall, sound_place::kToneNegativeDuration);
    if (durationTicks == 0) {
        stopPlayback();
        host_.trace("stop-sound");
        return;
    }
    // nearbyint rounds to nearest, ties to even.
    if (std::nearbyint(durationTicks) > kLongestToneTicks)
        fail(ErrorCode::IllegalFunctionCall, sound_place::kToneLongDuration);
    // 2.5 ticks make 55 units. Anything past about 2979 ticks is cut to 65535 units, and a tone
    // that rounds to 0 units queues nothing.
    const double units = std::min(std::nearbyint(durationTicks * kUnitsPerClockTick), kMostUnits);
    if (units == 0) return;
    // The wait is for earlier sound; the new tone itself plays on after the return.
    if (music_.state().foreground) drain();
    queueRecord(ToneRecord{true, baseTicksOf(static_cast<std::uint32_t>(units)), toneDivisor(frequency)});
    startPlayback();
}

void Speaker::beep() {
    host_.waitUntil([this] { return !playbackActive(); }, kNoDeadline, Host::WaitKind::Time);
    host_.soundBell();
}

void Speaker::playMusic(std::string_view music) {
    try {
        music_.interpret(music, [this](const ToneRecord& record) { queueRecord(record); });
    } catch (const BasicError&) {
        // The notes before the bad command still play.
        startPlayback();
        throw;
    }
    startPlayback();
    if (music_.state().foreground) drain();
}

std::size_t Speaker::waitingRecords() const { return queue_.size(); }

void Speaker::queueRecord(const ToneRecord& record) {
    if (!queue_.hasRoom()) {
        // Playback must be running before the wait, or nothing would take records out and room
        // would never come.
        startPlayback();
        host_.waitUntil([this] { return queue_.hasRoom(); }, kNoDeadline, Host::WaitKind::Time);
    }
    queue_.push(record);
    if (record.counted) ++countedWaiting_;
    host_.trace("tone", toneFields(record));
}

void Speaker::startPlayback() {
    if (active_ || !takeNextRecord()) return;
    active_ = true;
    host_.wake();
}

void Speaker::drain() {
    // Returns with up to one tick of the current record left, and uncounted records may still be
    // queued.
    host_.waitUntil([this] { return countedWaiting_ == 0 && ticksLeft_ < 2; }, kNoDeadline, Host::WaitKind::Time);
}

void Speaker::stopPlayback() {
    queue_.clear();
    countedWaiting_ = 0;
    ticksLeft_ = 0;
    playingDivisor_ = 0;
    active_ = false;
    // Waiters test the state just reset, so they must be woken to see it.
    host_.wake();
}

bool Speaker::takeNextRecord() {
    if (queue_.empty()) return false;
    const ToneRecord record = queue_.pop();
    if (record.counted) --countedWaiting_;
    ticksLeft_ = record.durationBaseTicks;
    playingDivisor_ = record.divisor;
    return true;
}

bool Speaker::playbackActive() const { return active_; }

std::uint16_t Speaker::soundingDivisor() const {
    return active_ && audibleDivisor(playingDivisor_) ? playingDivisor_ : 0;
}

void Speaker::elapseBaseTick() {
    if (!active_) return;
    if (ticksLeft_ > 0) --ticksLeft_;
    // Waiters look only at the last two ticks of a record and at records leaving the queue.
    if (ticksLeft_ >= 2) return;
    // A record of 3 ticks wakes nobody at 2, wakes waiters at 1, and at 0 gives way to the next
    // record within the same tick.
    if (ticksLeft_ == 0 && !takeNextRecord()) {
        active_ = false;
        playingDivisor_ = 0;
    }
    host_.wake();
}

}  // namespace bc
