#pragma once

namespace app {

// A headless run never opens a browser or a mail program and never touches the desktop's clipboard: links
// and shared texts are kept for the script to read instead.
void InstallHeadlessDevice();
// Registers `links` (the links the game opened, as a JSON array) and `clipboard` (the last text it shared).
void RegisterDeviceDriverCommands();

}  // namespace app
