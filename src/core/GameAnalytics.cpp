/*
 * Turns game moments into named events, each a token with an ordered list of text parameters. A
 * sender starts from EventHead, appends values where the event has more to tell, and hands the
 * list to Send, which passes it to GameManager's hooks. Balances are read from the save record at
 * sending time, so callers must update the record first if the event is to show a change.
 */
#include "core/GameAnalytics.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "core/SaveData.h"

namespace Out_Module {
namespace {

using Params = GameHooks::EventParams;

// Every event opens with the install version and the A/B mode.
Params EventHead() {
    // GameManager::SaveData loads the record if none is present, so even the first event can read
    // it.
    const auto& d = GameManager::SaveData();
    return {{"install_version", d.installVersion}, {"ab_version", d.mode}};
}

// Cash and gold each go out under two keys: with 500 cash and 20 gold, value and other_int2 read
// "500", new_value and other_int1 read "20".
void AddMoney(Params& p) {
    const auto& d = GameManager::SaveData();
    p.emplace_back("value", std::to_string(d.cash));
    p.emplace_back("new_value", std::to_string(d.gold));
    p.emplace_back("stage_id", std::to_string(d.amazonCard));
    p.emplace_back("other_int1", std::to_string(d.gold));
    p.emplace_back("other_int2", std::to_string(d.cash));
}

// The host sends every event on to the attribution SDK and the in-memory sink kept for tests.
void Send(const char* token, Params params) { GameManager::hooks.SendEvent(token, std::move(params)); }

}  // namespace

void GameAnalytics::GameStart() { Send("TOKEN_open", EventHead()); }

void GameAnalytics::ClickPlay(int cardNum) {
    Params p = EventHead();
    // ChangeCardNum counts the play before sending this, so the id already includes the play that
    // is starting.
    p.emplace_back("id", std::to_string(GameManager::SaveData().totalPlayTimes));
    p.emplace_back("power_ok", std::to_string(cardNum));
    Send("TOKEN_stage_start", std::move(p));
}

void GameAnalytics::GameEnd(bool gameOver, int currentCardNum, float seconds) {
    const auto& d = GameManager::SaveData();
    Params p = EventHead();
    // Read from the same counter as in ClickPlay, so a play's start and end events match as long
    // as no other play is counted between them.
    p.emplace_back("id", std::to_string(d.totalPlayTimes));
    p.emplace_back("value", std::to_string(d.cash));
    p.emplace_back("new_value", std::to_string(d.gold));
    p.emplace_back("stage_id", std::to_string(d.amazonCard));
    p.emplace_back("time", fmt::format("{}", seconds));
    p.emplace_back("reason", gameOver ? "1" : "0");
    p.emplace_back("power_ok", std::to_string(currentCardNum));
    p.emplace_back("other_int1", std::to_string(d.gold));
    p.emplace_back("other_int2", std::to_string(d.cash));
    Send("TOKEN_stage_end", std::move(p));
}

void GameAnalytics::PlayAd(bool hasAd, bool isRewardAd, const std::string& adByWay) {
    Params p = EventHead();
    p.emplace_back("id", adByWay);
    p.emplace_back("type", isRewardAd ? "1" : "0");
    AddMoney(p);
    // The parameters are built alike for both outcomes; hasAd decides only the token.
    Send(hasAd ? "TOKEN_ad" : "TOKEN_noads", std::move(p));
}

void GameAnalytics::SetPackB() { Send("TOKEN_packb", EventHead()); }

void GameAnalytics::DrawRewards(Reward reward, bool get) {
    const auto& d = GameManager::SaveData();
    Params p = EventHead();
    p.emplace_back("id", std::to_string(d.luckySpinTimes));
    // Cash gives "0", PlayBingoTicket "2" and the rest "1", so gold and fragments share a code.
    p.emplace_back("type", reward == Reward::Cash ? "0" : reward == Reward::PlayBingoTicket ? "2" : "1");
    p.emplace_back("value", std::to_string(d.cash));
    p.emplace_back("new_value", std::to_string(d.gold));
    p.emplace_back("stage_id", std::to_string(d.amazonCard));
    p.emplace_back("reason", get ? "1" : "0");
    p.emplace_back("other_int1", std::to_string(d.gold));
    p.emplace_back("other_int2", std::to_string(d.cash));
    Send("TOKEN_gift", std::move(p));
}

void GameAnalytics::FinishTask(int task_id, Reward reward) {
    Params p = EventHead();
    p.emplace_back("id", std::to_string(task_id));
    // Exact kinds only: ManyCash or ManyGold gives "-1".
    p.emplace_back("type", reward == Reward::Cash ? "0" : reward == Reward::Gold ? "1" : "-1");
    AddMoney(p);
    Send("TOKEN_task", std::move(p));
}

void GameAnalytics::DeepLink(const std::string& uri) {
    Params p = EventHead();
    p.emplace_back("link", uri);
    p.emplace_back("order_id", uri);
    Send("TOKEN_deeplink", std::move(p));
}

void GameAnalytics::ClickInviteButton() { Send("TOKEN_invite_button", EventHead()); }
void GameAnalytics::TodayFirstClickFriend() { Send("TOKEN_invte_page", EventHead()); }

void GameAnalytics::OpenBox() {
    Params p = EventHead();
    p.emplace_back("id", std::to_string(GameManager::SaveData().totalOpenBoxTimes));
    Send("TOKEN_box", std::move(p));
}

}  // namespace Out_Module
