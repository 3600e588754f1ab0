// The built data folder holds every file the game opens or ships, by the
// names of the game's one list, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>

#include "game/data_files.h"
#include "tests/assets/data_fixture.h"

namespace bc::test {
namespace {

TEST(DataFolder, HoldsTheGamesFilesAndNoOther) {
    std::set<std::string> built;
    for (const auto& entry : std::filesystem::directory_iterator(kDataDir)) built.insert(entry.path().filename());
    const std::set<std::string> listed(data_files::kAll.begin(), data_files::kAll.end());
    std::set<std::string> missing;
    std::set_difference(listed.begin(), listed.end(), built.begin(), built.end(),
                        std::inserter(missing, missing.end()));
    std::set<std::string> unlisted;
    std::set_difference(built.begin(), built.end(), listed.begin(), listed.end(),
                        std::inserter(unlisted, unlisted.end()));
    EXPECT_TRUE(missing.empty()) << "not built: " << testing::PrintToString(missing);
    EXPECT_TRUE(unlisted.empty()) << "built but in no list of the game: " << testing::PrintToString(unlisted);
}

}  // namespace
}  // namespace bc::test
