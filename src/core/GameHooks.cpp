/*
 * Lets core code call optional hooks without testing them first. Each wrapper asks Pick for the
 * hook to run, which prefers the one set on this object and falls back to the shared HostWiring
 * instance, hook by hook. The wrapper then runs it, or returns a neutral value if both are unset.
 */
#include "core/GameHooks.h"

namespace Out_Module {

GameHooks& GameHooks::HostWiring() {
    // Built on the first call, so wiring code finds it ready however early it runs.
    static GameHooks wiring;
    return wiring;
}

// A hook this lifetime has not set takes the host's wiring.
template <class Member>
const auto& Pick(const GameHooks& own, Member member) {
    // Both branches are lvalues, so the result refers to the stored hook and copies nothing. The
    // choice is made anew at each call, so a hook set later takes effect from the next one.
    return own.*member ? own.*member : GameHooks::HostWiring().*member;
}

void GameHooks::ShowPanel(PanelType panel, PanelType from, const std::vector<int>& args) const {
    if (const auto& f = Pick(*this, &GameHooks::showPanel)) f(panel, from, args);
}

void GameHooks::SendMessageToPanel(PanelType from, PanelType target, const std::vector<int>& args) const {
    if (const auto& f = Pick(*this, &GameHooks::sendMessageToPanel)) f(from, target, args);
}

bool GameHooks::PanelShow(PanelType panel) const {
    const auto& f = Pick(*this, &GameHooks::panelShow);
    // With no hook every panel counts as hidden, so AddReward skips its two menu messages.
    return f && f(panel);
}

void GameHooks::LanguageInit() const {
    if (const auto& f = Pick(*this, &GameHooks::languageInit)) f();
}

std::string GameHooks::Text(LanguageAreaEnum key) const {
    const auto& f = Pick(*this, &GameHooks::localizedText);
    return f ? f(key) : std::string();
}

int GameHooks::LanguageIndex() const {
    const auto& f = Pick(*this, &GameHooks::languageIndex);
    return f ? f() : 0;
}

void GameHooks::SendEvent(const char* token, EventParams params) const {
    if (const auto& f = Pick(*this, &GameHooks::sendEvent)) f(token, std::move(params));
}

std::vector<Mini_Dice_GridType> GameHooks::DrawDiceBoard() const {
    const auto& f = Pick(*this, &GameHooks::drawDiceBoard);
    return f ? f() : std::vector<Mini_Dice_GridType>();
}

std::vector<Reward> GameHooks::DrawLuckySpinSlots() const {
    const auto& f = Pick(*this, &GameHooks::drawLuckySpinSlots);
    return f ? f() : std::vector<Reward>();
}

int GameHooks::SpinEnergyCost() const {
    const auto& f = Pick(*this, &GameHooks::spinEnergyCost);
    return f ? f() : 0;
}

std::string GameHooks::DrawRivalName() const {
    const auto& f = Pick(*this, &GameHooks::drawRivalName);
    return f ? f() : std::string();
}

std::vector<int> GameHooks::TaskTypes() const {
    const auto& f = Pick(*this, &GameHooks::taskTypes);
    return f ? f() : std::vector<int>();
}

std::vector<int> GameHooks::TaskIds() const {
    const auto& f = Pick(*this, &GameHooks::taskIds);
    return f ? f() : std::vector<int>();
}

}  // namespace Out_Module
