// The display's costly operations, each measured beside a plain copy of
// 16,000 bytes (the size of the graphics screen) in the same run, so that the
// ratios hold on any machine: full-screen putImage and getImage within 10x
// the copy, a 16x48 figure at an odd x within 2x, rendering the graphics
// screen within 50x.  Rendering the 80-column text screen is measured beside
// a plain fill of the frame it writes, within 1.5x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "hosts/headless/virtual_host.h"
#include "platform/screen/screen.h"

namespace bc {
namespace {

constexpr std::size_t kCopyBytes = 16000;

BlockStore randomBlock(int w, int h, std::size_t words, unsigned seed) {
    std::mt19937 random(seed);
    BlockStore store(words);
    auto bytes = store.bytes();
    bytes[0] = static_cast<std::uint8_t>(2 * w);
    bytes[1] = static_cast<std::uint8_t>((2 * w) >> 8);
    bytes[2] = static_cast<std::uint8_t>(h);
    bytes[3] = static_cast<std::uint8_t>(h >> 8);
    for (std::size_t i = 4; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(random());
    return store;
}

struct GraphicsScreen {
    VirtualHost host;
    Screen screen{host, [] {}};
    GraphicsScreen() {
        screen.enterGraphicsScreen();
        screen.putImage(0, 0, randomBlock(320, 200, 8004, 1), PutAction::Copy);
    }
};

void copy16000(benchmark::State& state) {
    std::vector<std::uint8_t> from(kCopyBytes, 0x5A), to(kCopyBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kCopyBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(copy16000);

void putFullScreen(benchmark::State& state) {
    GraphicsScreen graphics;
    const BlockStore board = randomBlock(320, 200, 8004, 2);
    for (auto _ : state) graphics.screen.putImage(0, 0, board, PutAction::Copy);
}
BENCHMARK(putFullScreen);

void getFullScreen(benchmark::State& state) {
    GraphicsScreen graphics;
    BlockStore store(8004);
    for (auto _ : state) {
        graphics.screen.getImage(0, 0, 319, 199, store);
        benchmark::DoNotOptimize(store.bytes().data());
    }
}
BENCHMARK(getFullScreen);

void putFigureAtOddX(benchmark::State& state) {
    GraphicsScreen graphics;
    const BlockStore figure = randomBlock(16, 48, 100, 3);
    for (auto _ : state) graphics.screen.putImage(287, 8, figure, PutAction::Copy);
}
BENCHMARK(putFigureAtOddX);

// A change before each frame, as a presenter sees it.
void renderGraphics(benchmark::State& state) {
    GraphicsScreen graphics;
    const BlockStore figure = randomBlock(16, 48, 100, 4);
    Frame frame;
    for (auto _ : state) {
        graphics.screen.putImage(101, 50, figure, PutAction::Xor);
        graphics.screen.render(frame, RenderOptions{});
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
BENCHMARK(renderGraphics);

// A plain fill of the 640x200 frame of 32-bit pixels that the hosts take:
// rendering an 80-column text screen writes every one of them, so this bounds
// its cost, not the copy of 16,000 bytes.
void fillFrame80(benchmark::State& state) {
    Frame frame;
    frame.width = 640;
    frame.height = 200;
    frame.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height);
    std::uint32_t colour = 0;
    for (auto _ : state) {
        std::fill(frame.pixels.begin(), frame.pixels.end(), ++colour);
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(fillFrame80);

void renderText80(benchmark::State& state) {
    VirtualHost host;
    Screen screen(host, [] {});
    std::mt19937 random(5);
    std::vector<std::uint8_t> cells(4000);
    for (auto& byte : cells) byte = static_cast<std::uint8_t>(random());
    screen.writeDisplayMemory(0, cells);
    Frame frame;
    for (auto _ : state) {
        screen.locateCursor(12, 40);
        screen.printText("x", false);
        screen.render(frame, RenderOptions{});
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
BENCHMARK(renderText80);

}  // namespace
}  // namespace bc
