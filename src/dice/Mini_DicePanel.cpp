/*
 * Draws the dice track from the player record and moves the token along it when a roll is clicked.
 * Showing the panel repaints the whole board; a click draws a step count and starts MoveStep,
 * which hops cell by cell over many frames. At landing it first opens the prize's panel and then
 * stores the new position, or lays out a new board when the move ran past the last cell. The
 * click, the task and the show and hide events share isMoving, which keeps a second roll from
 * starting during a move.
 */
#include "dice/Mini_DicePanel.h"

#include <algorithm>
#include <string>

#include "config/ConfigManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "dice/Mini_DiceBoard.h"
#include "engine/Log.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

namespace {

using engine::ui::Vec2;
using engine::ui::View;

constexpr int kCells = ConfigManager::Mini_Dice_Grid_Count;
constexpr int kEnergyMax = ConfigManager::Mini_Dice_Energy_EveryDay;

// The track's cells in sibling order.
std::vector<Mini_DiceGridItem> BindTrack(View& track) {
    std::vector<Mini_DiceGridItem> cells;
    cells.reserve(track.ChildCount());
    for (const auto& child : track.Children()) {
        try {
            cells.emplace_back(*child);
        } catch (const std::runtime_error& e) {
            // Rethrown with the child's path in the track, so that the error names the cell that
            // could not be bound.
            throw PanelBindError(PanelType::Mini_Dice, "Stage/Board/Track/" + child->Name(), e.what());
        }
    }
    return cells;
}

}  // namespace

Mini_DicePanel::Mini_DicePanel(View& root)
    : UIPanel(PanelType::Mini_Dice, root),
      all_grid(BindTrack(BindView("track", "Stage/Board/Track"))),
      VX_BIND(startPosRect, "Stage/Board/Start"),
      VX_BIND(playerRect, "Stage/Board/Player"),
      VX_BIND(grid_startText, "Stage/Board/Start/Text"),
      VX_BIND(rollButton, "Stage/Board/Center/Roll"),
      VX_BIND(energySlider, "Stage/Board/Center/Energy"),
      VX_BIND(energy_numText, "Stage/Board/Center/Energy/Num"),
      VX_BIND(textGo, "Stage/Board/Center/Roll/Go") {
    for (std::size_t i = 0; i < all_grid.size(); ++i)
        RegisterField("all_grid[" + std::to_string(i) + "]", all_grid[i].Rect());
    ButtonClickEvents::AddClickEvent(rollButton, [this] { OnRollButtonClick(); });
    emptyCell_ = GridSprite("dice_grid_1");
    prizeCell_ = GridSprite("dice_grid_2");
    usedCell_ = GridSprite("dice_grid_3");
    const std::pair<Mini_Dice_GridType, std::string_view> cards[] = {
        {Mini_Dice_GridType::Cash, "dice_reward_cash"},       {Mini_Dice_GridType::Gold, "dice_reward_gold"},
        {Mini_Dice_GridType::Slots, "dice_reward_slots"},     {Mini_Dice_GridType::Scratch, "dice_reward_scratch"},
        {Mini_Dice_GridType::Amazon, "dice_reward_amazon"},   {Mini_Dice_GridType::Lottery, "dice_reward_lottery"},
        {Mini_Dice_GridType::Fragment, "dice_reward_fragment"}};
    // The table is indexed by the kind's number, which lets CardSprite find a card without
    // searching; Old and Empty get no entry from this list.
    for (const auto& [kind, name] : cards) cards_[static_cast<std::size_t>(kind)] = GridSprite(name);
}

void Mini_DicePanel::SetContent() { textGo.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::GO)); }

void Mini_DicePanel::FitBoard() {
    // The board keeps its shape and shrinks only on screens too short (or narrow) to hold it whole.
    View* board = startPosRect.Parent();
    View* stage = board ? board->Parent() : nullptr;
    if (!board || !stage) return;
    const Vec2 room = stage->Size();
    const Vec2 size = board->Size();
    // A board without a size would make the division below meaningless, so its scale is left
    // alone.
    if (size.x <= 0 || size.y <= 0) return;
    // The 1 keeps the board from growing: a board of 1000 by 1500 in a stage of 1000 by 1200 gets
    // min(1, 1, 0.8) = 0.8 on both axes.
    const float scale = std::min({1.0f, room.x / size.x, room.y / size.y});
    board->SetLocalScale(Vec2{scale, scale});
}

void Mini_DicePanel::SendPanelShowArgs(PanelType, const std::vector<int>&) {
    FitBoard();
    // A move cut short by leaving the board never landed: nothing was granted or stored, so the board is drawn
    // again from the record and rolls are taken again.
    isMoving = false;
    RefreshGrid();
    drawn_ = true;
    const int energy = GameManager::SaveData().mini_Dice_Energy;
    // Both numbers are cast first because an integer division would give 0 for anything below the
    // full energy.
    energySlider.SetValue(static_cast<float>(energy) / static_cast<float>(kEnergyMax));
    energy_numText.SetText(std::to_string(energy) + "/" + std::to_string(kEnergyMax));
}

void Mini_DicePanel::SendArgs(PanelType fromPanelType, const std::vector<int>& args) {
    if (fromPanelType == PanelType::Mini_Menu && !args.empty() && args[0] == 0) UIManager::HidePanel(Root());
}

void Mini_DicePanel::TriggerPanelHideEvent() { isMoving = false; }

const Sprite* Mini_DicePanel::GridSprite(std::string_view name) {
    return SpriteManager::GetSprite(SpriteAtlas_Name::Mini_Dice, name);
}

const Sprite* Mini_DicePanel::CardSprite(Mini_Dice_GridType kind) const {
    const auto index = static_cast<std::size_t>(kind);
    // A negative kind turns into a huge index and fails this test too; the null result makes
    // SetReward hide the card.
    return index < cards_.size() ? cards_[index] : nullptr;
}

void Mini_DicePanel::RefreshGrid() {
    // Has to come first: the loop below indexes the stored cells without a bounds check and counts
    // on there being kCells of them.
    Mini_DiceBoard::RepairStoredBoard();
    if (all_grid.size() != static_cast<std::size_t>(kCells)) {
        if (GameManager::Instance) GameManager::Instance->ShowTip("not match dice grid count.", 1.0f);
        return;
    }
    const auto& grids = GameManager::SaveData().mini_Dice_Grids;
    for (int i = 0; i < kCells; ++i) {
        const Mini_Dice_GridType kind = grids[static_cast<std::size_t>(i)];
        Mini_DiceGridItem& cell = all_grid[static_cast<std::size_t>(i)];
        if (kind == Mini_Dice_GridType::Old) {
            cell.SetBg(usedCell_);
            cell.SetReward(nullptr);
        } else if (kind == Mini_Dice_GridType::Empty) {
            cell.SetBg(emptyCell_);
            cell.SetReward(nullptr);
        } else {
            cell.SetBg(prizeCell_);
            cell.SetReward(CardSprite(kind));
        }
    }
    // Taken from the record and not from the last move, so an interrupted move puts the token back
    // where it started; -1 places it on the start field.
    currentIndex = Mini_DiceBoard::TokenIndex(grids);
    playerRect.SetLocalPosition(GetGridLocalPos(currentIndex));
    playerRect.SetAsLastSibling();
}

void Mini_DicePanel::RefreshGridData() {
    GameManager::RefreshDiceGridData();
    RefreshGrid();
}

Vec2 Mini_DicePanel::GetGridLocalPos(int index) const {
    // Indexes off the track at either end, -1 as well as kCells and above, give the start field's
    // position, so a hop past the last cell leads back to the start.
    const bool onBoard = index >= 0 && index < kCells && static_cast<std::size_t>(index) < all_grid.size();
    const View& spot = onBoard ? all_grid[static_cast<std::size_t>(index)].Rect() : startPosRect;
    const View* parent = playerRect.Parent();
    // Cells and token have different parents, so the position goes through world space into the
    // token's own parent.
    return parent ? parent->WorldToLocal(spot.WorldPosition()) : spot.WorldPosition();
}

Vec2 Mini_DicePanel::HopPosition(Vec2 from, Vec2 to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const Vec2 line = from + (to - from) * t;
    // The added height is 0 at both ends and peaks at t = 0.5, where 4 * 0.5 * 0.5 = 1 gives
    // exactly HopHeight.
    return Vec2{line.x, line.y + 4.0f * HopHeight * t * (1.0f - t)};
}

void Mini_DicePanel::OnRollButtonClick() {
    if (isMoving) return;
    if (all_grid.size() != static_cast<std::size_t>(kCells)) return;
    const int step = ConfigManager::GetRandomMiniDiceStep();
    if (step <= 0) {
        // Nothing within reach can be drawn any more (its kinds have passed their limits since the board was
        // laid out), so this board could never move again: lay out a new one.
        engine::Log::Warn("no cell within reach of the dice token can be drawn; a new board is laid out");
        RefreshGridData();
        return;
    }
    // Set before the task starts, so a further click is already turned away.
    isMoving = true;
    Tasks().Start(MoveTaskName, MoveStep(step));
}

engine::Task Mini_DicePanel::MoveStep(int step) {
    const auto& clock = Tasks().Loop().Clock();
    for (int k = 0; k < step; ++k) {
        // currentIndex keeps its old value during the hops: from cell 4 with step 3, k = 0, 1, 2
        // reaches cells 5, 6 and 7.
        const int reached = currentIndex + k + 1;
        const Vec2 from = GetGridLocalPos(currentIndex + k);
        const Vec2 to = GetGridLocalPos(reached);
        float elapsed = 0.0f;
        while (elapsed < HopDuration) {
            co_await engine::NextFrame{};
            elapsed += static_cast<float>(clock.DeltaTime());
            // The last frame usually overshoots HopDuration; HopPosition clamps t to 1, so the hop
            // ends exactly on its target.
            playerRect.SetLocalPosition(HopPosition(from, to, elapsed / HopDuration));
        }
        // This only repaints the cell passed; the record is untouched until landing. From cell 21
        // with step 3, cell 22 is painted, while 23 and 24 have no cell.
        if (reached >= 0 && reached < kCells) {
            Mini_DiceGridItem& cell = all_grid[static_cast<std::size_t>(reached)];
            cell.SetBg(usedCell_);
            cell.SetReward(nullptr);
        }
        co_await engine::WaitSeconds{HopInterval};
    }

    currentIndex += step;
    // The kind is read before the move is stored, since a cell marked as used no longer tells
    // which prize it held.
    const auto& grids = GameManager::SaveData().mini_Dice_Grids;
    if (currentIndex >= 0 && currentIndex < kCells && static_cast<std::size_t>(currentIndex) < grids.size())
        ActOnLanding(grids[static_cast<std::size_t>(currentIndex)]);

    if (currentIndex < kCells) {
        GameManager::MoveDicePlayerPosData(currentIndex);
    } else {
        // Past the last cell ActOnLanding was skipped, so leaving the track opens no prize panel;
        // RefreshGridData then sets the token's place from the new board.
        currentIndex = StartIndex;
        RefreshGridData();
    }
    // Cleared last, so the next roll starts from the stored position.
    isMoving = false;
}

void Mini_DicePanel::ActOnLanding(Mini_Dice_GridType kind) {
    // GetDiceGridRewardAndMultiple fills these two in; the cases that don't call it leave them
    // unused.
    int num = 0;
    int multiple = 1;
    switch (kind) {
        case Mini_Dice_GridType::Cash:
            ConfigManager::GetDiceGridRewardAndMultiple(kind, num, multiple);
            UIManager::ShowPanel(PanelType::GetSingleCashPanel, PanelType::Mini_Dice, {num, 1});
            return;
        case Mini_Dice_GridType::Gold: {
            const Reward reward = ConfigManager::GetDiceGridRewardAndMultiple(kind, num, multiple);
            // Gold is the one case that hands the multiple on, together with the reward and its
            // amount.
            UIManager::ShowPanel(PanelType::SlotsPanel, PanelType::Mini_Dice, {static_cast<int>(reward), num, multiple});
            return;
        }
        case Mini_Dice_GridType::Amazon:
            // No amount is looked up here: this kind stands for one card.
            UIManager::ShowPanel(PanelType::GetSingleRewardPanel, PanelType::Mini_Dice,
                                 {static_cast<int>(Reward::AmazonCard), 1});
            return;
        case Mini_Dice_GridType::Fragment: {
            const Reward reward = ConfigManager::GetDiceGridRewardAndMultiple(kind, num, multiple);
            UIManager::ShowPanel(PanelType::GetSingleRewardPanel, PanelType::Mini_Dice, {static_cast<int>(reward), num});
            return;
        }
        default:
            // The other kinds, Empty among them, open no panel; MoveStep still stores the move.
            return;
    }
}

}  // namespace Out_Module
