#pragma once

// The play controller: the game panel's controller, where one bingo play runs from the ready-go to the
// game-over steps. (CardGenerator, beside it, only makes the cards and balls of a play.) It keeps the panel's
// public face and hands its concerns to the Play... classes: the ball strip and the speed button's steps
// (PlayBallStrip), the card layout (PlayCardLayout), the sprites (PlaySprites), the extra-reward meter
// (PlayExtraRewardMeter) and its draws (PlayExtraRewardDraws), the auto-daub queue (PlayDaubQueue), the line
// celebration's queue (PlayLineTrace) and the game-over steps (PlayGameOverSteps).

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "bingo/BingoState.h"
#include "bingo/CardGrid.h"
#include "bingo/CardPlayRules.h"
#include "bingo/PlayBallStrip.h"
#include "bingo/PlayCardLayout.h"
#include "bingo/PlayDaubQueue.h"
#include "bingo/PlayExtraRewardMeter.h"
#include "bingo/PlayLineTrace.h"
#include "bingo/PlaySprites.h"
#include "config/ConfigAsset.h"
#include "config/ConfigRange.h"
#include "core/Enums.h"
#include "core/GameManager.h"
#include "engine/Task.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

namespace Out_Module {

class Card_Item;
class Card_Next;
struct Sprite;

// The controller of the game panel, where a bingo play runs: it lays out one, two or four cards, gets their
// numbers and the balls from the generator, calls a ball every few seconds at the chosen speed, lets the
// player daub called numbers, pays the cells, runs the extra-reward meter, pauses while other panels are in
// front and, when the balls run out, leads through the game-over steps. The rules of a running play (which
// cells open, which lines complete) are its CardPlayRules base.
class CardGenerate : public UIPanel,
                     public CardPlayRules,
                     public IUIMessage,
                     public ILanguage,
                     public IPlayController,
                     public engine::ui::AnimationEventReceiver {
public:
    // Task names on the panel's runner.
    static constexpr std::string_view GenerateCardsTaskName = "GenerateCards";
    static constexpr std::string_view GenerateNextTaskName = "GenerateNext";
    static constexpr std::string_view ExtraRewardTaskName = "AutoIncreaseExtraRewardProgress";
    static constexpr std::string_view WheelWaitTaskName = "WaitToShowWheelPanel";
    static constexpr std::string_view AutoDaubTaskName = "AutoDaub";
    static constexpr std::string_view CelebrateTaskName = "CelebrateLines";
    // A completed line lights its cells one after the other, this many seconds apart; then the card's
    // banner shows for BannerHoldSeconds and the card is clear again.
    static constexpr float LineCellStepSeconds = 0.08f;
    static constexpr float BannerHoldSeconds = 0.9f;
    // Seconds of running play between a ball's call and the auto-daub of its cells.
    static constexpr float AutoDaubDelay = 0.8f;

    // Ball sprite of each column (the names are historical: vermillion, yellow, violet, green, sky blue,
    // told apart under the common colour-vision deficiencies).
    static constexpr std::array<std::string_view, 5> BINGO_COLOR{"Ball_Red", "Ball_Yellow", "Ball_Pink", "Ball_Green",
                                                                 "Ball_Blue"};
    // Cell layout per layout index (0: one card, 1: two cards, 2: four cards).
    static constexpr std::array<float, 3> UpOffset{93.0f, 85.0f, 61.7f};
    static constexpr std::array<float, 3> LeftOffset{21.0f, 19.0f, 14.353f};
    static constexpr std::array<float, 3> VerticalInterval{133.0f, 122.0f, 87.4f};
    static constexpr std::array<float, 3> HorizontalInterval{142.0f, 130.5f, 94.0f};
    // Cell size and card size per layout index.
    static constexpr std::array<engine::ui::Vec2, 3> CardSize{
        {{139.5882f, 129.5011f}, {127.4598f, 120.0679f}, {91.09601f, 85.81294f}}};
    static constexpr std::array<engine::ui::Vec2, 3> PanelSize{
        {{749.0f, 792.0f}, {687.8f, 724.0f}, {495.5067f, 520.6079f}}};
    // Card positions per layout index, one per card.
    static const std::array<std::vector<engine::ui::Vec2>, 3> PanelPos;
    // Size and position of a card's "Bingo" overlay per layout index.
    static constexpr std::array<engine::ui::Vec2, 3> BingoSize{
        {{707.588f, 669.8689f}, {649.4596f, 612.4473f}, {469.6036f, 440.4211f}}};
    static constexpr std::array<engine::ui::Vec2, 3> BingoPos{{{0.0f, -32.2f}, {0.0f, -28.8f}, {0.0f, -20.64999f}}};
    // Font size of the cell numbers per layout index.
    static constexpr std::array<int, 3> CardNumTextSize{85, 70, 50};
    // Most extra balls offered a day.
    static constexpr int GetMoreBallChancePerDay = 20;
    // The speed button's top speed.
    static constexpr int MaxGenerateBallSpeed = 3;
    // Scale of a ball once it is no longer the current one, and where a new ball view is placed.
    static constexpr engine::ui::Vec2 oldBallScale{0.7820687f, 0.7820687f};
    static constexpr engine::ui::Vec2 ballGeneratePos{85.0f, 0.0f};

    // The play state read by other panels; Unknow until a play starts and after the panel hides.
    static inline GameState& gameState = bingoState().gameState;
    // The single instance, while the game panel exists.
    static inline CardGenerate*& Instance = bingoState().cardGenerateInstance;

    explicit CardGenerate(engine::ui::View& root);
    ~CardGenerate() override;
    CardGenerate(const CardGenerate&) = delete;
    CardGenerate& operator=(const CardGenerate&) = delete;

    std::string_view TypeName() const override { return "CardGenerate"; }

    // --- Panel protocol ---
    // args[0]: the number of cards of the play (1, 2 or 4), already taken from the stock.
    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    // Messages of the panels around the play (pause, resume, tutorial, extra balls, game-over steps).
    void SendArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void TriggerPanelHideEvent() override;
    void SetContent() override;

    // --- Animation events of the panel ---
    void OnAnimationEvent(std::string_view function) override;
    // The ready-go animation ended: the balls start.
    void OnShowAniamtionEnd();
    // The continuation's animation ended.
    void OnIdleEnd();
    // The game-over animation ended: the extra-ball offer, the piggy bank, the rank, the summary.
    void OnGameOverAnimationEnd();

    // --- Called by other panels ---
    // Stops the balls, the ball timer and the meter until a resume.
    void Pause() { isPause = true; }
    // True while the wheel is about to open after a line.
    bool GetWillShowWheelPanel() override;
    // The wheel has paid the owed spins: the play resumes, or ends when every card has three lines.
    void AfterGetBingoWheelReward() override;
    // The first-extra-reward panel was closed.
    void AfterCloseFirstGetExtraReward() override { isPause = false; }
    // Adds a reward won in this play to the summary of the game-over panel.
    void GainCardReward(Reward reward, int num);

    // --- Cells ---
    // Opens a cell without its number having been called; false when it is open already.
    bool ForceBingoCard(Vector2Int pos, int panelIndex);
    // Changes the reward of a closed cell; false when the cell is open.
    bool SetCardReward(Vector2Int pos, int panelIndex, Reward reward);
    // Initialises the cell views of page `page` (four cards a page; only page 1 is used) from the records.
    void ChangePage(int page);
    // Shows the key indicators for the keys held.
    void UpdateKey();
    // Opens the key boxes from the play, going on as if they had been closed when they cannot be shown.
    void OpenKeyBoxes();
    // Keeps a card's "Bingo" overlay above its cells while it shows.
    void KeepBingoOverlayInFront(int panelIndex);

    // --- Button handlers ---
    void OnSpeedUpClick();
    void OnHelpButtonClick();
    void OnKeyButtonClick();
    void OnExtraButtonClick();

    // --- Extra-reward meter ---
    // Clears the meter at a play start.
    void ResetExtraReward();
    // Draws the next extra reward and how many cells per card it reaches.
    ExtraReward RandomNextCardExtraReward(int& rewardNum);
    // The cells of one card that an extra reward reaches (at most needNum), taken off the position lists as
    // the reward requires.
    std::vector<Vector2Int> RandomExtraRewardPos(ExtraReward extraReward, int panelIndex, int needNum);
    // The same into a reused list.
    void RandomExtraRewardPos(ExtraReward extraReward, int panelIndex, int needNum, std::vector<Vector2Int>& out);

    // --- Sprites of the game atlas, looked up once ---
    const Sprite* RewardSprite(Reward reward);
    const Sprite* LockSprite(int bingoLockType);
    const Sprite* BallSprite(int column);
    const Sprite* ExtraRewardSprite(ExtraReward kind);

    // --- Views and values of the panel ---
    engine::ui::Animator& animator;
    // The first card panel, template of the others; its first child is its "Bingo" overlay.
    engine::ui::View& single_panel;
    // The first ball view and the first cell view of the first card: templates of the others.
    Card_Next& single_next;
    Card_Item& single_card;
    // Seconds a ball stays current at speed 1, and the ball views kept beyond the current one.
    float generateNextInterval = 5.0f;
    int maxShowNextCount = 5;
    // Kept as authored; the play does not read them.
    ConfigRange cardBingoNum{16, 18};
    int bingo_panel_num = 1;
    engine::ui::Text& ball_left_numText;
    engine::ui::Button& extra_rewardButton;
    // Card panels and their "Bingo" overlays, by card index.
    std::vector<engine::ui::View*> all_panel;
    std::vector<engine::ui::View*> all_panel_bingo;
    // Cell views per card panel, [x][y].
    std::vector<CardGrid<Card_Item*>> all_panel_cardItems;
    // This play is the first / second tutorial play.
    bool isGuideStep2 = false;
    // The balls of the play, consumed as they are called.
    std::vector<int> ballNums;
    // The ball views of the strip (a ring of maxShowNextCount + 1).
    std::vector<Card_Next*> card_Nexts;
    // Balls shown since the play (not the continuation) started.
    int nextIndex = 0;
    engine::ui::Button& button_SpeedUp;
    engine::ui::Text& text_Speed;
    // 1, 2 or 3: how fast the ball timer runs.
    int GenerateBallSpeed = 1;
    // (reward kind, total) won in this play, in order of the first win.
    std::vector<std::pair<int, int>> allGetRewards;
    // The extra-ball offer has been made in this play.
    bool hasGetMoreBall = false;
    // Extra rewards drawn in this play and this play's copy of the configured entries.
    int extraRewardTime = 0;
    std::optional<std::vector<Config_CardExtraReward>> config_CardExtraRewards;
    // The meter: its fill (whose parent is the whole meter), its icon and the template of its flying icons.
    engine::ui::Image& extra_reward_progress_fillImage;
    engine::ui::Image& extra_reward_iconImage;
    engine::ui::Image& single_extra_reward_flyImage;
    std::vector<engine::ui::Image*> extra_reward_flyImages;
    // The three key indicators.
    std::array<engine::ui::Image*, 3> keysImage{};
    engine::ui::Button& helpButton;
    engine::ui::Button& keyButton;
    engine::ui::Text& textBall_left;
    engine::ui::Text& textReady;
    engine::ui::Text& textGo;
    engine::ui::Text& textGame_over;

    // The number of cards of the running play.
    int PanelNum() const { return panelNum_; }
    // The meter's progress in steps and the steps that fill it.
    int MeterProgress() const { return meter_.Progress(); }
    float MeterMaxProgress() const { return meter_.MaxProgress(); }
    // The extra reward the meter shows now.
    ExtraReward MeterReward() const { return meter_.Kind(); }
    // The scale the cards are drawn at to fit the screen, and how much taller than designed the rows are.
    float CardAreaScale() const;
    float CardStretch() const { return layout_.Stretch(); }

    // The font size (at most `size`) at which a label's text fits `width` canvas units.
    static float FittingFontSize(std::string_view text, float width, float size);

private:
    // The meter drives the play's views and asks whether the play runs.
    friend class PlayExtraRewardMeter;

    engine::Task GenerateCards(int panelNum);
    engine::Task GenerateNext(bool inOrder, std::vector<int>* ballnums, bool isContinue);
    engine::Task AutoIncreaseExtraRewardProgress(int panelNum);
    engine::Task WaitToShowWheelPanel();
    // Traces the completed lines cell by cell in the order they came, then shows each card's banner.
    engine::Task CelebrateLines();
    // With the auto-daub setting on, taps each called cell's button once its delay has run.
    engine::Task AutoDaub();

    void GameOver();
    void FinalGameOver();
    // Hides the play and goes back to the main panel.
    void LeaveToMainPanel();
    // Starts a play with n cards on this panel.
    void StartPlay(int n);
    // Resume: the play goes on when it is running.
    void ResumeIfPlaying();
    // What a closing pop-up's message starts instead of the play going on; false when the play goes on.
    bool HandOn(PanelType fromPanelType, const std::vector<int>& args);
    // What a closing pop-up reports about the running play, once it goes on.
    void TakeAnswer(PanelType fromPanelType, const std::vector<int>& args);
    // Opens a panel from the game panel; false (logged) when it could not be made, so the caller goes on as
    // if it had been closed.
    bool OpenPanel(PanelType type, const std::vector<int>& args);
    // True when the panel exists with a controller that reports its closing.
    static bool ReportsBack(PanelType type);
    // The guide panel on a tutorial step; when it cannot be shown, the step counts as seen and the play goes on.
    void ShowGuide(engine::ui::View& target, std::string_view guideName);
    // Sets up card panel p for layout index g (cloning it when missing).
    void SetUpPanel(int p, int g);
    // Cell view (x, y) of card p, cloned when missing; true when it was cloned.
    bool EnsureCell(int p, int x, int y);
    Card_Next& EnsureBallView(int slot);
    engine::ui::Image& EnsureFlyImage(int k);
    // Scales and centres the cards in the room the screen leaves them.
    void FitCardArea();
    // Sizes and places the cards of the play and their cells for the current row stretch.
    void PlaceCards();
    void SetMeterFill(float fill) { extra_reward_progress_fillImage.SetFillAmount(fill); }
    float FrameTime() const;
    bool Running() const { return !Held() && gameState == GameState::Playing; }
    // The balls and the meter wait: paused, an ad on screen, or a pop-up in front of the play that the play
    // did not open itself (those pause and resume it on their own terms).
    bool Held() const { return isPause || GameManager::isWatchAd || UIManager::PopupShown(&PlaysOwnPopup); }
    static bool PlaysOwnPopup(PanelType type);

    engine::ui::View& cardArea_;
    engine::ui::View& cardFit_;
    engine::ui::View& topBar_;
    std::unique_ptr<engine::ui::View> panelPrototype_;
    std::vector<int> extraBallNums_;
    int panelNum_ = 1;
    // A delayed wheel opening is pending.
    bool showWheelWait_ = false;

    // The extra-reward meter and its task's state.
    PlayExtraRewardMeter meter_{*this};
    // Called cells not yet opened, with the running-play time at which auto-daub taps them.
    PlayDaubQueue daubs_;
    // The celebration's steps in order.
    PlayLineTrace trace_;
    // Seconds the play has run (not held) since it started.
    float playClock_ = 0;

    PlaySprites sprites_{BINGO_COLOR};
    // The ball row's entries, over card_Nexts.
    PlayBallStrip strip_{card_Nexts};
    // The fit of the cards to the screen last applied, and the rows' stretch.
    PlayCardLayout layout_;
};

}  // namespace Out_Module
