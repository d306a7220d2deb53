#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "dice/Mini_DiceGridItem.h"
#include "core/Mini_Dice_GridType.h"
#include "engine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/SpriteManager.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The dice board: a track of 23 prize cells around the board, the token and the roll button. A roll draws
// the cell to land on among the next six, the token hops there cell by cell, the cell's prize opens its
// reward panel and every cell passed is used up; at the end of the track a new board is laid out. The board
// and the token's place live in the player record, so they survive restarts.
class Mini_DicePanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    // Length of one hop, in seconds.
    static constexpr float HopDuration = 0.2f;
    // Height of a hop's parabola at its middle, in canvas units.
    static constexpr float HopHeight = 60.0f;
    // Pause between two hops, in seconds.
    static constexpr float HopInterval = 0.1f;
    // Name of the move task on the panel's runner.
    static constexpr const char* MoveTaskName = "MoveStep";
    // The start spot's index before the first cell and at the finish.
    static constexpr int StartIndex = -1;

    explicit Mini_DicePanel(engine::ui::View& root);

    // Panel protocol.
    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void TriggerPanelHideEvent() override;
    void SetContent() override;

    // Draws the stored board and puts the token on its place (a damaged board is replaced first).
    void RefreshGrid();
    // Stores a new board and draws it; the token goes back to the start spot.
    void RefreshGridData();
    // Rolls, unless the token is still moving.
    void OnRollButtonClick();
    // Moves the token `step` cells hop by hop, then acts on the cell it lands on.
    engine::Task MoveStep(int step);
    // Where the token stands on a track index, in the token's parent space (-1 and 23: the start spot).
    engine::ui::Vec2 GetGridLocalPos(int index) const;
    // The token's place during a hop at t (0 … 1) from `from` to `to`: along the line, raised by a parabola
    // that peaks HopHeight high halfway.
    static engine::ui::Vec2 HopPosition(engine::ui::Vec2 from, engine::ui::Vec2 to, float t);

    // The fields of the panel, bound to the template's views.
    std::vector<Mini_DiceGridItem> all_grid;
    engine::ui::View& startPosRect;
    engine::ui::View& playerRect;
    engine::ui::Text& grid_startText;
    engine::ui::Button& rollButton;
    engine::ui::Slider& energySlider;
    engine::ui::Text& energy_numText;
    int currentIndex = StartIndex;
    bool isMoving = false;
    engine::ui::Text& textGo;

private:
    // Scales the board down to fit the screen when it is too small for it.
    void FitBoard();
    // The prize of the cell the token has landed on.
    void ActOnLanding(Mini_Dice_GridType kind);
    // The card sprite of a prize kind; nullptr for used and empty cells.
    const Sprite* CardSprite(Mini_Dice_GridType kind) const;
    static const Sprite* GridSprite(std::string_view name);

    // The board's sprites, fetched once so that drawing and hopping look nothing up.
    const Sprite* emptyCell_ = nullptr;
    const Sprite* prizeCell_ = nullptr;
    const Sprite* usedCell_ = nullptr;
    std::array<const Sprite*, 9> cards_{};

    bool drawn_ = false;
};

}  // namespace Out_Module
