// The whole game on a key script, with one of its files damaged: the input
// is the script, then optionally a zero byte and the damage.  The damage is
// a byte that picks the file (among the game's data and the typed question
// file), two bytes of the length the file is cut or grown to (grown with
// zero bytes), then patches of three bytes each: an offset (two bytes) and
// the byte written there.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz/game_run.h"

namespace {

struct Damage {
    const std::filesystem::path* file;
    std::string bytes;
};

Damage damagedCopy(std::string_view damage) {
    auto& originals = bc::fuzz::GameFolders::get().originals;
    const auto word = [&damage](std::size_t at) {
        return static_cast<std::size_t>(static_cast<std::uint8_t>(damage[at]) |
                                        static_cast<std::uint8_t>(damage[at + 1]) << 8);
    };
    auto picked = std::next(originals.begin(), static_cast<std::uint8_t>(damage[0]) % originals.size());
    std::string bytes = picked->second;
    if (damage.size() >= 3) bytes.resize(word(1), '\0');
    for (std::size_t at = 3; at + 3 <= damage.size() && !bytes.empty(); at += 3)
        bytes[word(at) % bytes.size()] = damage[at + 2];
    return Damage{&picked->first, std::move(bytes)};
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const auto script = bc::fuzz::readCheckedScript(std::string(input.substr(0, split)));
    if (!script) return 0;
    if (split == std::string_view::npos || split + 1 == input.size()) {
        bc::fuzz::runCheckedGame(*script);
        return 0;
    }
    const Damage damage = damagedCopy(input.substr(split + 1));
    writeFile(*damage.file, damage.bytes);
    bc::fuzz::runCheckedGame(*script);
    writeFile(*damage.file, bc::fuzz::GameFolders::get().originals.at(*damage.file));
    return 0;
}
