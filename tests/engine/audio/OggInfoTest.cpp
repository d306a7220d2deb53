/*
 * Checks that a clip's length is computed from the bytes of its Ogg Vorbis file, and that damaged
 * or foreign bytes give no value. The rejected inputs are partly made by altering a real clip, so
 * each differs from a good one in a single respect.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/Resources.h"
#include "engine/audio/OggInfo.h"

namespace {

// Returns an empty string when the clip does not resolve, which the assertions of both tests then
// report.
std::string ReadClip(const char* resourcePath) {
    const auto file = engine::Resources::Resolve(resourcePath, ".ogg");
    if (!file) return {};
    std::ifstream in(*file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(OggInfo, ReadsTheLengthOfAVorbisStream) {
    const auto duration = engine::OggInfo::Duration(ReadClip("Out_Module/AudioClips/MainBGM"));
    ASSERT_TRUE(duration.has_value());
    EXPECT_NEAR(*duration, 12.0, 0.05);
}

TEST(OggInfo, RejectsBytesThatAreNoVorbisStreamWithoutReadingPastThem) {
    const std::string clip = ReadClip("Out_Module/AudioClips/button");
    ASSERT_GT(clip.size(), 100u);
    std::string wrongCodec = clip;
    // The replacement is as long as the original, so every later byte keeps its offset and only
    // the codec name is wrong.
    wrongCodec.replace(wrongCodec.find("vorbis"), 6, "opusxx");
    std::string noRate = clip;
    // In a Vorbis identification header the name (6 bytes), version (4) and channel count (1) come
    // before the 4-byte sample rate, hence 11. A rate of zero cannot turn samples into seconds.
    noRate.replace(noRate.find("vorbis") + 11, 4, std::string(4, '\0'));
    for (const std::string& bytes : {std::string(), std::string("OggS"), std::string(27, '\0'), clip.substr(0, 30),
                                     std::string("RIFF....WAVEfmt ") + std::string(40, 'x'), wrongCodec, noRate})
        EXPECT_FALSE(engine::OggInfo::Duration(bytes).has_value()) << bytes.size();
}
