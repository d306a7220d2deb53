#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::Init(false);
    engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
    return RUN_ALL_TESTS();
}
