// A speaker on a virtual host, with the records it queues read back from the
// host's trace.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/virtual_host.h"
#include "platform/sound/speaker.h"

namespace bc {

struct SpeakerRig {
    SpeakerRig() {
        host.attachTones(&speaker);
        host.setTraceStream(&trace);
    }

    // The records queued so far ("tone DIVISOR TICKS COUNTED" lines), in order.
    std::vector<ToneRecord> queued() const {
        std::vector<ToneRecord> records;
        std::istringstream lines(trace.str());
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string time, event;
            fields >> time >> event;
            if (event != "tone") continue;
            unsigned divisor = 0, ticks = 0, counted = 0;
            fields >> divisor >> ticks >> counted;
            records.push_back({counted == 1, static_cast<std::uint16_t>(ticks), static_cast<std::uint16_t>(divisor)});
        }
        return records;
    }

    bool traced(const std::string& event) const {
        return trace.str().find(' ' + event + '\n') != std::string::npos;
    }

    // Lets the queue play out.
    void playOut() {
        host.waitUntil([&] { return !speaker.playbackActive(); }, kNoDeadline, Host::WaitKind::Time);
    }

    static constexpr Cycles ticks(int baseTicks) { return baseTicks * kBaseTickCycles; }

    VirtualHost host;
    Speaker speaker{host};
    std::ostringstream trace;
};

class SpeakerTest : public ::testing::Test, public SpeakerRig {};

// A sounding record of the melody interpreter and its closing gap.
inline ToneRecord note(std::uint16_t divisor, std::uint16_t ticks) { return {true, ticks, divisor}; }
inline ToneRecord gap(std::uint16_t ticks) { return {false, ticks, 0}; }
inline ToneRecord rest(std::uint16_t ticks) { return {true, ticks, 0}; }

inline void PrintTo(const ToneRecord& r, std::ostream* os) {
    *os << "{" << (r.counted ? "counted" : "gap") << " " << r.durationBaseTicks << " ticks, divisor " << r.divisor << "}";
}

}  // namespace bc
