#include "hosts/sound_timeline/timeline_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "game/game_sounds.h"
#include "hosts/headless/virtual_host.h"
#include "platform/sound/speaker.h"
#include "tests/support/signal_measures.h"

namespace bc {
namespace {

constexpr int kRate = 48'000;
constexpr float kAmplitude = 0.25f;
constexpr std::size_t kQuiet = 16;  // zeros in a row that make silence (a tone has none)

// What the speaker plays in a stretch of the game: the roll sound, a
// second's silence, the fanfare, half a second, a refused key's bell, and a
// last second.  Playback follows its own clock, so the events are the same
// whatever device plays them.
std::vector<SoundEvent> gameSounds(Cycles& end) {
    VirtualHost host;
    Speaker speaker(host);
    std::vector<SoundEvent> events;
    host.setSoundSink([&](const SoundEvent& event) { events.push_back(event); });
    host.attachTones(&speaker);
    host.runFor(kCyclesPerSecond / 3);
    playRollSound(speaker);
    host.runFor(kCyclesPerSecond);
    speaker.playMusic(kFanfare);
    host.runFor(kCyclesPerSecond / 2);
    speaker.beep();
    host.runFor(kCyclesPerSecond);
    end = host.now();
    return events;
}

// The same events rendered straight on the clock's samples, as the WAV file has them.
std::vector<float> onTheClock(const std::vector<SoundEvent>& events, Cycles end) {
    SpeakerRenderer renderer(kRate, kAmplitude);
    std::vector<float> samples(static_cast<std::size_t>(sampleAt(end, kRate)));
    std::size_t done = 0;
    for (const SoundEvent& event : events) {
        const auto at = static_cast<std::size_t>(renderer.sampleOf(event));
        renderer.render(samples.data() + done, at - done);
        done = at;
        renderer.apply(event);
    }
    renderer.render(samples.data() + done, samples.size() - done);
    return samples;
}

struct Device {
    int frames;          // a buffer
    double pace;         // samples it takes per sample of the clock
    Cycles publishLag;   // how long after its moment an event reaches the ring

    friend void PrintTo(const Device& device, std::ostream* out) {
        *out << device.frames << " frames at pace " << device.pace << ", events "
             << std::lround(static_cast<double>(device.publishLag) * 1000 / kCyclesPerSecond) << " ms late";
    }
};

// Plays the events through a device that asks for a buffer at a time, at
// its own pace; each event is published once the clock has passed its
// moment by the lag.  `stallFrom`..`stallTo` (clock) the device asks for nothing.
std::vector<float> throughDevice(const std::vector<SoundEvent>& events, Cycles end, const Device& device,
                                 Cycles stallFrom = kNoDeadline, Cycles stallTo = kNoDeadline) {
    SoundTimeline timeline;
    TimelinePlayer player(timeline, kRate, kAmplitude, device.frames);
    std::vector<float> stream;
    std::vector<float> buffer(static_cast<std::size_t>(device.frames));
    std::size_t published = 0;
    const double cyclesPerBuffer = device.frames * static_cast<double>(kCyclesPerSecond) / kRate / device.pace;
    for (std::int64_t call = 0;; ++call) {
        const auto now = static_cast<Cycles>(std::llround(call * cyclesPerBuffer));
        if (now > end + kCyclesPerSecond) break;
        if (now >= stallFrom && now < stallTo) continue;
        while (published < events.size() && events[published].at + device.publishLag <= now) {
            EXPECT_TRUE(timeline.publish(events[published++])) << "the ring is never full here";
        }
        player.fill(buffer.data(), buffer.size(), now);
        stream.insert(stream.end(), buffer.begin(), buffer.end());
    }
    return stream;
}

// Each sound of the stream (from an onset after silence to its end) is the
// same, sample for sample, as that sound on the clock.  Between the roll
// sound, the fanfare and the bell the device may catch up, leaving at least
// `shortestSilence` samples of each silence (all of it when it was shorter).
void expectSameSounds(const std::vector<float>& stream, const std::vector<float>& clock,
                      std::size_t shortestSilence = 0) {
    std::vector<std::size_t> streamOnsets, streamEnds, clockOnsets, clockEnds;
    soundEdges(stream, kQuiet, streamOnsets, streamEnds);
    soundEdges(clock, kQuiet, clockOnsets, clockEnds);
    ASSERT_EQ(streamOnsets.size(), clockOnsets.size());
    ASSERT_EQ(streamEnds.size(), clockEnds.size());
    // The roll sound's four tones, the fanfare's 20 notes and the bell.
    ASSERT_EQ(clockOnsets.size(), 4u + 20u + 1u);
    for (std::size_t n = 0; n < clockOnsets.size(); ++n) {
        const std::size_t length = clockEnds[n] - clockOnsets[n];
        ASSERT_EQ(streamEnds[n] - streamOnsets[n], length) << "sound " << n;
        for (std::size_t i = 0; i < length; ++i) {
            ASSERT_EQ(stream[streamOnsets[n] + i], clock[clockOnsets[n] + i]) << "sound " << n << " sample " << i;
        }
    }
    // And the silences inside a sound (the rests, the gaps) keep their lengths.
    for (std::size_t n = 0; n + 1 < clockOnsets.size(); ++n) {
        if (n == 3 || n == 23) {
            EXPECT_GE(streamOnsets[n + 1] - streamEnds[n], std::min(clockOnsets[n + 1] - clockEnds[n], shortestSilence))
                << "after sound " << n;
            continue;
        }
        EXPECT_EQ(streamOnsets[n + 1] - streamOnsets[n], clockOnsets[n + 1] - clockOnsets[n]) << "after sound " << n;
    }
}

class DevicePlayback : public testing::TestWithParam<Device> {};

TEST_P(DevicePlayback, PlaysEveryRecordForItsExactNumberOfSamples) {
    Cycles end = 0;
    const std::vector<SoundEvent> events = gameSounds(end);
    expectSameSounds(throughDevice(events, end, GetParam()), onTheClock(events, end));
}

constexpr Cycles kMillisecond = kCyclesPerSecond / 1000;

INSTANTIATE_TEST_SUITE_P(
    Devices, DevicePlayback,
    testing::Values(Device{256, 1.0, 0}, Device{1024, 1.0, 0}, Device{4096, 1.0, 0},
                    // Events that reach the ring late, within a buffer.
                    Device{256, 1.0, 2 * kMillisecond}, Device{1024, 1.0, 15 * kMillisecond},
                    Device{4096, 1.0, 60 * kMillisecond},
                    // Devices whose clock runs a little fast, or slow, against the host's.
                    Device{256, 1.0001, kMillisecond}, Device{1024, 1.002, kMillisecond},
                    Device{4096, 1.002, kMillisecond}, Device{256, 0.97, kMillisecond},
                    Device{1024, 0.97, kMillisecond}, Device{4096, 0.97, kMillisecond},
                    // Small buffers, and a game thread that wakes late for an event's moment.
                    Device{256, 1.0, 30 * kMillisecond}, Device{1024, 1.0, 30 * kMillisecond},
                    // A device 3% fast overtakes the clock by 36 ms over the fanfare, 3.5% by 42 ms,
                    // more than the margin: it is kept that much further behind in silence.
                    Device{256, 1.03, kMillisecond}, Device{256, 1.035, kMillisecond},
                    Device{256, 1.035, 30 * kMillisecond}, Device{1024, 1.035, 15 * kMillisecond},
                    Device{256, 1.1, 5 * kMillisecond},
                    // A device so slow that it falls 240 ms behind inside the fanfare: slow, not stalled.
                    Device{256, 0.8, kMillisecond}));

// The latency is a buffer and a margin of at least a buffer and 40 ms;
// the buffers a device takes at once as it starts do not add to it.
struct LatencyCase {
    int frames;
    std::int64_t latency;
    int burst = 0;  // buffers taken at the start besides the first

    friend void PrintTo(const LatencyCase& c, std::ostream* out) {
        *out << c.frames << " frames, " << c.burst << " more at the start";
    }
};

class PlayerLatency : public testing::TestWithParam<LatencyCase> {};

TEST_P(PlayerLatency, RendersTheLatencyBehindTheClock) {
    const int frames = GetParam().frames;
    SoundTimeline timeline;
    TimelinePlayer player(timeline, kRate, kAmplitude, frames);
    EXPECT_EQ(player.latencyFrames(), GetParam().latency);
    std::vector<float> buffer(static_cast<std::size_t>(frames));
    std::vector<float> stream;
    // The device starts well before the tone, as a window's does.
    const Cycles start = kCyclesPerSecond;
    player.fill(buffer.data(), buffer.size(), 0);
    for (int extra = 0; extra < GetParam().burst; ++extra) {
        player.fill(buffer.data(), buffer.size(), 0);
        stream.insert(stream.end(), buffer.begin(), buffer.end());
    }
    timeline.publish({start, SoundEvent::Kind::Tone, 2712});
    for (Cycles call = 1; call * frames < 3 * GetParam().latency + kRate; ++call) {
        player.fill(buffer.data(), buffer.size(), call * frames * kCyclesPerSecond / kRate);
        stream.insert(stream.end(), buffer.begin(), buffer.end());
    }
    std::vector<std::size_t> onsets, ends;
    soundEdges(stream, kQuiet, onsets, ends);
    ASSERT_FALSE(onsets.empty());
    // The regular calls start at the clock's sample `frames`, less the latency.
    EXPECT_NEAR(static_cast<double>(onsets[0]),
                GetParam().burst * frames + kRate - frames + GetParam().latency, 1);
}

// 40 ms at 48 kHz: 1,920 frames.
INSTANTIATE_TEST_SUITE_P(Buffers, PlayerLatency,
                         testing::Values(LatencyCase{256, 256 + 1920}, LatencyCase{1024, 1024 + 1920},
                                         LatencyCase{2048, 2048 + 2048}, LatencyCase{4096, 4096 + 4096},
                                         LatencyCase{1024, 1024 + 1920, 3}, LatencyCase{256, 256 + 1920, 8}));

// A device whose first call comes a while after the first sound: a window
// whose device takes long to open, or a game whose clock starts behind.
struct LateStart {
    int frames;
    Cycles after;  // from the first sound's first moment to the device's first call

    friend void PrintTo(const LateStart& start, std::ostream* out) {
        *out << start.frames << " frames, " << std::lround(static_cast<double>(start.after) * 1000 / kCyclesPerSecond)
             << " ms late";
    }
};

class LateDevice : public testing::TestWithParam<LateStart> {};

// It plays them whole and, catching up, keeps a quarter of a second of each
// silence between them, so that two never run into one.
TEST_P(LateDevice, PlaysTheSoundsPublishedBeforeItStartedWholeAndApart) {
    Cycles end = 0;
    const std::vector<SoundEvent> events = gameSounds(end);
    const std::vector<float> stream = throughDevice(events, end, Device{GetParam().frames, 1.0, 0}, 0,
                                                    events.front().at + GetParam().after);
    expectSameSounds(stream, onTheClock(events, end), kRate / 4);
}

INSTANTIATE_TEST_SUITE_P(Starts, LateDevice,
                         testing::Values(LateStart{1024, 60 * kMillisecond}, LateStart{4096, 200 * kMillisecond},
                                         // Into the fanfare, past the most a device may fall behind inside a sound.
                                         LateStart{4096, 2000 * kMillisecond}, LateStart{256, 2500 * kMillisecond}));

TEST(TimelinePlayer, AStalledDeviceSkipsForwardToTheClockAndMissesTheBellsOfTheStall) {
    Cycles end = 0;
    const std::vector<SoundEvent> events = gameSounds(end);
    // The device stops from just before the fanfare until after the bell.
    const Cycles fanfare = events[8].at;
    const Cycles bell = events.back().at;
    ASSERT_EQ(events.back().kind, SoundEvent::Kind::Bell);
    const std::vector<float> stream = throughDevice(events, end, Device{1024, 1.0, 0}, fanfare - kMillisecond,
                                                    bell + kCyclesPerSecond / 10);
    std::vector<std::size_t> onsets, ends;
    soundEdges(stream, kQuiet, onsets, ends);
    // The roll sound plays; after the stall nothing more sounds.
    EXPECT_EQ(onsets.size(), 4u);
    // The stream goes on from the clock: as long, less the stall, as the clock's.
    const double stalled = static_cast<double>(bell + kCyclesPerSecond / 10 - fanfare + kMillisecond);
    EXPECT_NEAR(static_cast<double>(stream.size()),
                static_cast<double>(sampleAt(end + kCyclesPerSecond, kRate)) - stalled * kRate / kCyclesPerSecond,
                2 * 1024);
}

TEST(TimelinePlayer, AStalledDeviceComesBackToTheToneThatSoundsNow) {
    SoundTimeline timeline;
    TimelinePlayer player(timeline, kRate, kAmplitude, 256);
    std::vector<float> buffer(256);
    player.fill(buffer.data(), buffer.size(), 0);
    // The consumer stalls while more events come than the ring holds; the last starts a tone.
    for (std::size_t i = 0; i <= SoundTimeline::kCapacity; ++i)
        timeline.publish({Cycles(i) * kBaseTickCycles, SoundEvent::Kind::Tone, 0});
    timeline.publish({Cycles(SoundTimeline::kCapacity + 5) * kBaseTickCycles, SoundEvent::Kind::Tone, 2712});
    const Cycles later = Cycles(SoundTimeline::kCapacity + 100) * kBaseTickCycles;
    std::vector<float> stream;
    for (int call = 0; call < 40; ++call) {
        player.fill(buffer.data(), buffer.size(), later + call * 256 * kCyclesPerSecond / kRate);
        stream.insert(stream.end(), buffer.begin(), buffer.end());
    }
    EXPECT_NEAR(measuredPitch(stream, 480, kRate), 440, 4.4);
}

}  // namespace
}  // namespace bc
