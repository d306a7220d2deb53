/*
 * Turns a reward kind into a counter view and sends the reward's icons there. The setters store
 * view references in UIManager, replacing earlier ones, and Fly picks one of them and reads its
 * position at the moment of the call. When the counter or the flight object is absent, gold and
 * cash are reported to the main menu instead.
 */
#include "ui/FlyTargets.h"

#include "core/GameManager.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "ui/FlyReward.h"
#include "ui/UIManager.h"

namespace Out_Module {

void FlyTargets::SetGoldAndCash(engine::ui::View& gold, engine::ui::View& cash) {
    UIManager::goldTrans = gold.Ref();
    UIManager::cashTrans = cash.Ref();
}

void FlyTargets::SetPigCash(engine::ui::View& pigCash) { UIManager::pigTrans = pigCash.Ref(); }

void FlyTargets::SetBallAndKeys(engine::ui::View& ball, const std::array<engine::ui::View*, 3>& keys) {
    UIManager::ballTextTrans = ball.Ref();
    // A null key view clears its slot, so no reference from an earlier registration stays behind.
    for (std::size_t i = 0; i < keys.size(); ++i)
        UIManager::keyTrans[i] = keys[i] ? keys[i]->Ref() : engine::ui::ViewRef{};
}

void FlyTargets::Fly(Reward reward, int rewardNum, engine::ui::Vec2 startWorldPos, bool randomSpread) {
    const engine::ui::ViewRef* target = nullptr;
    engine::ui::Vec2 targetPos{0, 0};
    switch (reward) {
        case Reward::Gold: target = &UIManager::goldTrans; break;
        case Reward::Cash: target = &UIManager::cashTrans; break;
        case Reward::Cash_MoneyBox: target = &UIManager::pigTrans; break;
        case Reward::Ball: target = &UIManager::ballTextTrans; break;
        case Reward::Key: {
            // The key just added decides the slot; more keys than slots fly to the origin.
            const int key = KeyCount();
            // Keys count from 1 and slots from 0: a count of 2 picks keyTrans[1]. A count of 0
            // also leaves target null.
            if (key >= 1 && key <= static_cast<int>(UIManager::keyTrans.size())) target = &UIManager::keyTrans[key - 1];
            break;
        }
        default: return;
    }
    // Without a flight, coins "land" at once: their counter still comes up to the balance.
    const auto landNow = [reward] {
        if ((reward == Reward::Gold || reward == Reward::Cash) && UIManager::PanelExist(PanelType::MainMenu))
            UIManager::SendMessageToPanel(PanelType::System, PanelType::MainMenu, {static_cast<int>(reward), 0, 1});
    };
    if (target) {
        // A null target means the origin is wanted; an empty reference means the kind's counter is
        // not registered.
        if (!*target) {
            engine::Log::Warn("no fly target for {}", engine::EnumName(reward));
            landNow();
            return;
        }
        targetPos = (*target)->WorldPosition();
    }
    if (!FlyReward::Instance) {
        engine::Log::Warn("no reward flight object for {}", engine::EnumName(reward));
        landNow();
        return;
    }
    FlyReward::Instance->FlyTo(reward, rewardNum, startWorldPos, targetPos, randomSpread);
}

// keyCount_, when set, takes precedence over the saved key count.
int FlyTargets::KeyCount() { return UIManager::keyCount_ ? UIManager::keyCount_() : GameManager::SaveData().key; }

}  // namespace Out_Module
