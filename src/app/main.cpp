#include <iostream>

#include "app/AppOptions.h"
#include "engine/BuildInfo.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    app::AppOptions options;
    if (auto code = app::ParseOptions(argc, argv, options)) return *code;
    engine::Log::Init(options.log);
    std::cout << "Vexoria Bingo " << engine::build::kVersion << "\n";
    return 0;
}
