#pragma once

#include <string>

namespace Out_Module {

class GameManager;
struct StartupContext;

// The game manager's start-up order, the end of loading, and the saves at focus loss, pause and quit.
class GameLifecycle {
public:
    explicit GameLifecycle(GameManager& game) : game_(game) {}
    GameLifecycle(const GameLifecycle&) = delete;
    GameLifecycle& operator=(const GameLifecycle&) = delete;
    ~GameLifecycle();

    // Runs the start-up sequence once, when the game object is created.
    void Start(const StartupContext& context);
    // The loading panel has finished: pack, A/B mode, the home screens, notices about the save.
    void OnLoadingEnd();
    // Saves when focus is lost.
    void OnFocus(bool focus);
    // Saves when paused.
    void OnPause(bool paused);
    // Saves on quit.
    void OnQuit();
    // Why the save at quit failed; empty when it worked (or has not run).
    const std::string& QuitSaveError() const { return quitSaveError_; }
    // Stops the end-of-frame saves attached at start-up.
    void DetachSaves();

private:
    bool SaveOnLifecycle(const char* why);

    GameManager& game_;
    bool savesAttached_ = false;
    std::string quitSaveError_;
};

}  // namespace Out_Module
