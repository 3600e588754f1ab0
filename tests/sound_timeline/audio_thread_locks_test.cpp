// The audio thread must never wait for the game or for playback: every
// mutex and condition variable a thread uses goes through these functions,
// which count their calls on the calling thread and then do the real work.
#include <dlfcn.h>
#include <pthread.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "game/game_sounds.h"
#include "hosts/sound_timeline/timeline_player.h"
#include "hosts/headless/virtual_host.h"
#include "hosts/game_clock/monotonic_clock.h"
#include "platform/sound/speaker.h"

namespace {

thread_local int waitsTaken = 0;
// Where the audio thread puts the clock it reads, so that the read is not optimised away.
std::atomic<bc::Cycles> clockRead{0};

template <typename Function>
Function* real(const char* name) {
    static_assert(sizeof(Function*) == sizeof(void*));
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int pthread_mutex_lock(pthread_mutex_t* mutex) noexcept {
    static auto* const next = real<int(pthread_mutex_t*)>("pthread_mutex_lock");
    ++waitsTaken;
    return next(mutex);
}

int pthread_mutex_trylock(pthread_mutex_t* mutex) noexcept {
    static auto* const next = real<int(pthread_mutex_t*)>("pthread_mutex_trylock");
    ++waitsTaken;
    return next(mutex);
}

int pthread_cond_wait(pthread_cond_t* condition, pthread_mutex_t* mutex) {
    static auto* const next = real<int(pthread_cond_t*, pthread_mutex_t*)>("pthread_cond_wait");
    ++waitsTaken;
    return next(condition, mutex);
}

}  // extern "C"

namespace bc {
namespace {

TEST(AudioThread, CountsTheLocksAThreadTakes) {
    // Without this the test below could pass by counting nothing.
    std::mutex mutex;
    int taken = 0;
    std::thread([&] {
        const int before = waitsTaken;
        { const std::lock_guard lock(mutex); }
        taken = waitsTaken - before;
    }).join();
    EXPECT_EQ(taken, 1);
}

TEST(AudioThread, RendersTheTimelineWithoutTakingALock) {
    // The game's sounds, played on a speaker, go into the timeline from this
    // thread while the audio thread renders them, buffer after buffer.
    VirtualHost host;
    Speaker speaker(host);
    SoundTimeline timeline;
    std::mutex producer;  // the window's publishers share one; the audio thread never takes it
    host.setSoundSink([&](const SoundEvent& event) {
        const std::lock_guard lock(producer);
        timeline.publish(event);
    });
    host.attachTones(&speaker);
    const MonotonicClock clock;
    constexpr int kBuffers = 3000;  // 16 s of sound at 48 kHz
    std::atomic<bool> rendered{false};
    int locks = -1;
    std::thread audio([&] {
        TimelinePlayer player(timeline, 48'000, 0.25f, 256);
        std::vector<float> buffer(256);
        const int before = waitsTaken;
        for (int n = 0; n < kBuffers; ++n) {
            // The window's callback reads the monotonic clock; here the clock is the buffers' own.
            clockRead = clock.now();
            player.fill(buffer.data(), buffer.size(), Cycles{n} * 256 * kCyclesPerSecond / 48'000);
        }
        locks = waitsTaken - before;
        rendered.store(true);
    });
    int rounds = 0;
    do {
        playRollSound(speaker);
        speaker.playMusic(kFanfare);
        speaker.beep();
        ++rounds;
    } while (!rendered.load());
    audio.join();
    EXPECT_GT(rounds, 0);
    EXPECT_EQ(locks, 0);
}

}  // namespace
}  // namespace bc
