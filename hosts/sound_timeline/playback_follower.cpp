/*
 * Follows a tone source along a grid of base ticks and reports changes of sound to the sink.
 * look() starts or ends the grid when playback does, boundary() moves it on by one tick, and both
 * finish in tell(), which filters out repeats.
 */
#include "hosts/sound_timeline/playback_follower.h"

namespace bc {

PlaybackFollower::PlaybackFollower(ToneSource& tones, Sink sink) : tones_(tones), sink_(std::move(sink)) {}

void PlaybackFollower::look(Cycles at) {
    const bool active = tones_.playbackActive();
    // A sound stopped and started again between two looks keeps the grid.
    if (active != following_) {
        lastBoundary_ = at;
        following_ = active;
        tell(lastBoundary_);
        return;
    }
    tell(at);
}

void PlaybackFollower::boundary() {
    // Taken from the grid and not from a clock, so a late call adds no drift. It needs playback
    // being followed; when idle there is no boundary.
    const Cycles at = nextBoundary();
    tones_.elapseBaseTick();
    lastBoundary_ = at;
    following_ = tones_.playbackActive();
    tell(at);
}

void PlaybackFollower::tell(Cycles at) {
    divisor_ = following_ ? tones_.soundingDivisor() : 0;
    // Both are compared because a silent tone and a stop share divisor 0.
    if (following_ == toldPlaying_ && divisor_ == toldDivisor_) return;
    toldPlaying_ = following_;
    toldDivisor_ = divisor_;
    if (sink_) sink_({at, following_ ? SoundEvent::Kind::Tone : SoundEvent::Kind::Stop, divisor_});
}

}  // namespace bc
