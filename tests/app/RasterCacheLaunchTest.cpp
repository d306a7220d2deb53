#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>

#include "support/GameProcess.h"

namespace fs = std::filesystem;
using vxtest::Quote;

namespace {

struct Counts {
    int rasterised = -1;
    int fromDisk = -1;
};

// The sprite cache's tally, logged as the game quits.
Counts Tally(const std::string& err) {
    static const std::regex line(R"(sprite cache: (\d+) rasterised, (\d+) read from the raster cache on disk)");
    std::smatch m;
    if (!std::regex_search(err, m, line)) return {};
    return {std::stoi(m[1]), std::stoi(m[2])};
}

}  // namespace

// A launch after another rasterises nothing the first did, shows the same pixels, and a damaged cache file is
// rasterised again and written anew.
TEST(RasterCacheLaunch, ASecondLaunchRasterisesNothingAlreadyCachedAndADamagedFileIsRebuilt) {
    vxtest::TempDir dir;
    const fs::path data = dir.path / "data";
    const std::string args = "--headless --script - --log --seed 1 --now '2026-05-01 09:30:00' --data-dir " + Quote(data.string());
    const auto launch = [&](int n) {
        const std::string shot = (dir.path / ("home" + std::to_string(n) + ".png")).string();
        const auto r = vxtest::RunGame(dir, args, "wait 3\nscreenshot " + shot + "\nopen WheelPanel\nframes 20\nquit\n");
        EXPECT_EQ(r.status, 0) << r.err;
        return std::make_pair(Tally(r.err), vxtest::Slurp(shot));
    };
    // The player's first launch shows the gift; from the second on every launch shows the same screens.
    ASSERT_EQ(vxtest::RunGame(dir, args, "wait 3\nquit\n").status, 0);
    fs::remove_all(data / "rasters");

    const auto [first, firstShot] = launch(1);
    EXPECT_GT(first.rasterised, 20);
    const auto [second, secondShot] = launch(2);
    EXPECT_EQ(second.rasterised, 0);
    EXPECT_EQ(second.fromDisk, first.rasterised + first.fromDisk);
    EXPECT_EQ(secondShot, firstShot) << "a raster read back differs from the one made";

    // The largest file cut short, as by a full disk or a kill in the middle of a copy.
    fs::path largest;
    for (const auto& e : fs::directory_iterator(data / "rasters"))
        if (largest.empty() || e.file_size() > fs::file_size(largest)) largest = e.path();
    ASSERT_FALSE(largest.empty());
    fs::resize_file(largest, fs::file_size(largest) / 2);
    const auto [third, thirdShot] = launch(3);
    EXPECT_EQ(third.rasterised, 1);
    EXPECT_EQ(thirdShot, firstShot);
    const auto [fourth, fourthShot] = launch(4);
    EXPECT_EQ(fourth.rasterised, 0) << "the damaged file was not written again";
}
