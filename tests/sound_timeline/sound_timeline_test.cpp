/*
 * Checks a ring that carries sound events from a producer to a consumer, first from a single
 * thread and then with two running at once. The producer side calls publish, which reports by its
 * result whether the event went in; the consumer side looks with peek and then removes with pop.
 * Once the ring is full, further events are refused, and the tone among them can be fetched
 * separately through lostTone.
 */
#include "hosts/sound_timeline/sound_timeline.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace bc {
namespace {

constexpr auto kTone = SoundEvent::Kind::Tone;

// Drains until peek finds nothing, so the result is complete only when no other thread is
// publishing.
std::vector<SoundEvent> takeAll(SoundTimeline& timeline) {
    std::vector<SoundEvent> events;
    while (const auto event = timeline.peek()) {
        events.push_back(*event);
        timeline.pop();
    }
    return events;
}

TEST(SoundTimeline, GivesTheEventsInTheOrderTheyWerePublished) {
    SoundTimeline timeline;
    const std::vector<SoundEvent> published = {
        {10, kTone, 2712}, {20, SoundEvent::Kind::Bell, 0}, {30, kTone, 0}, {40, SoundEvent::Kind::Stop, 0}};
    for (const SoundEvent& event : published) EXPECT_TRUE(timeline.publish(event));
    EXPECT_EQ(takeAll(timeline), published);
    EXPECT_FALSE(timeline.peek());
    EXPECT_FALSE(timeline.lostTone());
}

TEST(SoundTimeline, AFullRingDropsWithoutWaitingAndKeepsTheLastToneAside) {
    SoundTimeline timeline;
    for (std::size_t i = 0; i < SoundTimeline::kCapacity; ++i) ASSERT_TRUE(timeline.publish({Cycles(i), kTone, 100}));
    // The consumer has stalled: these are dropped, the producer goes on.
    EXPECT_FALSE(timeline.publish({100'000, kTone, 2712}));
    // The bell refused after the tone must not replace it: lostTone still gives divisor 2712
    // below.
    EXPECT_FALSE(timeline.publish({100'001, SoundEvent::Kind::Bell, 0}));
    EXPECT_EQ(takeAll(timeline).size(), SoundTimeline::kCapacity);
    const auto lost = timeline.lostTone();
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->kind, kTone);
    EXPECT_EQ(lost->divisor, 2712);
    EXPECT_FALSE(timeline.lostTone());  // told once
    // The ring goes round again.
    EXPECT_TRUE(timeline.publish({200'000, SoundEvent::Kind::Stop, 0}));
    // Only the new event comes out, so the tone set aside never enters the ring.
    EXPECT_EQ(takeAll(timeline), (std::vector<SoundEvent>{{200'000, SoundEvent::Kind::Stop, 0}}));
}

// One thread publishes while another takes: every event arrives once, in
// order, or is counted as dropped.  (The thread sanitizer checks the ring.)
TEST(SoundTimeline, CarriesEventsBetweenTwoThreads) {
    SoundTimeline timeline;
    constexpr Cycles kEvents = 200'000;
    // Written by the producer thread alone and read here only after join, so it needs no atomic.
    int dropped = 0;
    std::thread producer([&] {
        for (Cycles at = 1; at <= kEvents; ++at) {
            // The remainder keeps the divisor within 16 bits and derivable from the time: event
            // 60,001 carries 1.
            if (!timeline.publish({at, kTone, static_cast<std::uint16_t>(at % 60'000)})) ++dropped;
        }
        while (!timeline.publish({kEvents + 1, SoundEvent::Kind::Stop, 0})) std::this_thread::yield();
    });
    Cycles last = 0;
    Cycles taken = 0;
    bool inOrder = true;
    bool payloadsIntact = true;
    for (bool done = false; !done;) {
        const auto event = timeline.peek();
        if (!event) {
            std::this_thread::yield();
            continue;
        }
        timeline.pop();
        if (event->kind == SoundEvent::Kind::Stop) {
            done = true;
            continue;
        }
        // Strictly greater catches a repeated event as well as a swapped one, while gaps left by
        // dropped events pass.
        inOrder = inOrder && event->at > last;
        payloadsIntact = payloadsIntact && event->divisor == event->at % 60'000;
        last = event->at;
        ++taken;
    }
    producer.join();
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(payloadsIntact);
    // Stop leaves the loop before the count, so only tones are summed.
    EXPECT_EQ(taken + dropped, kEvents);
}

}  // namespace
}  // namespace bc
