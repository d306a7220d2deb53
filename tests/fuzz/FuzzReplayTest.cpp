/*
 * Replays the stored corpus as an ordinary test, passing each file's bytes to the target whose
 * name matches its directory. An absent directory stops the test, while an empty one is reported
 * and the loop goes on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
    // Binary mode keeps the bytes exactly as stored, with no line-end translation.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// Every committed input of every target runs clean: what a fuzzer once found stays fixed.
TEST(FuzzCorpus, EveryCommittedInputRunsClean) {
    vxfuzz::SetUpOnce();
    // With no registered targets the loop below would pass without running anything.
    ASSERT_FALSE(vxfuzz::Targets().empty());
    for (const vxfuzz::Target& target : vxfuzz::Targets()) {
        const fs::path dir = fs::path(VX_FUZZ_CORPUS) / target.name;
        ASSERT_TRUE(fs::is_directory(dir)) << "no seed corpus for " << target.name;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file()) files.push_back(entry.path());
        // Directory order is unspecified, so sorting makes each replay run in the same order.
        std::sort(files.begin(), files.end());
        EXPECT_FALSE(files.empty()) << "empty seed corpus for " << target.name;
        for (const fs::path& file : files) {
            SCOPED_TRACE(target.name + std::string(": ") + file.filename().string());
            target.run(Slurp(file));
        }
    }
}

}  // namespace
