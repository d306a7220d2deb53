/*
 * Runs the play panel: it builds the cards, calls the balls, opens cells, celebrates lines and
 * leads from game over to the summary. StartPlay starts GenerateCards, which fills the cards and
 * then starts the tasks for balls, lines, daubing and the reward meter. These tasks share the card
 * data and the pause flag, and are stopped by name before the lists they read are rebuilt. A
 * pop-up that closes reports through SendArgs, where HandOn picks the next step or lets the play
 * resume.
 */
#include "bingo/CardGenerate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "bingo/CardGenerator.h"
#include "bingo/Card_Item.h"
#include "bingo/Card_Next.h"
#include "bingo/PlayExtraRewardDraws.h"
#include "bingo/PlayGameOverSteps.h"
#include "bingo/PlayViews.h"
#include "config/ConfigManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/SaveManager.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Utf8.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/AudioManager.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"

namespace Out_Module {
namespace {

using engine::ui::Vec2;
using engine::ui::View;

using play::Index;
using play::SetShown;

// Twelve characters are enough for any 32-bit int: the longest, -2147483648, takes eleven.
std::string Decimal(int n) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    return std::string(digits, end);
}

std::unique_ptr<CardGenerator>& Generator() {
    auto& generator = bingoState().generator;
    if (!generator) generator = std::make_unique<CardGenerator>();
    return generator;
}

CardGenerationResult& GenerationResult() { return bingoState().generationResult; }

}  // namespace

// One list for each layout, with one position a card: one, two and four entries.
const std::array<std::vector<Vec2>, 3> CardGenerate::PanelPos{{
    {{-5.0f, -33.6f}},
    {{10.59f, 199.0f}, {9.54f, -549.0f}},
    {{-256.1f, 212.0f}, {256.1f, 212.0f}, {256.1f, -346.8f}, {-256.1f, -346.8f}},
}};

// Binds the views and puts the layout's single card, cell, ball and fly image at index 0 of their
// lists. The others are cloned from these when a play first needs them, in SetUpPanel, EnsureCell,
// EnsureBallView and EnsureFlyImage.
CardGenerate::CardGenerate(View& root)
    : UIPanel(PanelType::GamePanel, root),
      VX_BIND(animator, ""),
      VX_BIND(single_panel, "Cards/Fit/Panel"),
      single_next(BindView("single_next", "Top/Balls/Ball").Add<Card_Next>(BindView("single_next", "Top/Balls/Ball"))),
      single_card(BindView("single_card", "Cards/Fit/Panel/Cell")
                      .Add<Card_Item>(BindView("single_card", "Cards/Fit/Panel/Cell"), *this)),
      VX_BIND(ball_left_numText, "Top/BallsLeft/Num"),
      VX_BIND(extra_rewardButton, "Bottom/Meter"),
      VX_BIND(button_SpeedUp, "Bottom/Speed"),
      VX_BIND(text_Speed, "Bottom/Speed/Text"),
      VX_BIND(extra_reward_progress_fillImage, "Bottom/Meter/Fill"),
      VX_BIND(extra_reward_iconImage, "Bottom/Meter/Icon"),
      VX_BIND(single_extra_reward_flyImage, "FlyLayer/Fly"),
      VX_BIND(helpButton, "Bottom/Help"),
      VX_BIND(keyButton, "Bottom/Keys"),
      VX_BIND(textBall_left, "Top/BallsLeft/Label"),
      VX_BIND(textReady, "Banner/Ready/Text"),
      VX_BIND(textGo, "Banner/Go/Text"),
      VX_BIND(textGame_over, "Banner/GameOver/Text"),
      cardArea_(BindView("cardArea", "Cards")),
      cardFit_(BindView("cardFit", "Cards/Fit")),
      topBar_(BindView("topBar", "Top")) {
    keysImage = {&Bind<engine::ui::Image>("keysImage[0]", "Bottom/Keys/K1"),
                 &Bind<engine::ui::Image>("keysImage[1]", "Bottom/Keys/K2"),
                 &Bind<engine::ui::Image>("keysImage[2]", "Bottom/Keys/K3")};
    View& bingo = BindView("all_panel_bingo[0]", "Cards/Fit/Panel/Bingo");
    // SetUpPanel takes child 0 of each copied card as its overlay, so a layout with another order
    // has to fail here, before any copy is made.
    if (single_panel.Child(0) != &bingo)
        throw PanelBindError(PanelType::GamePanel, "Cards/Fit/Panel/Bingo", "must be the card panel's first child");

    Instance = this;
    single_card.Rect().SetPivot({0.5f, 0.5f});
    single_panel.SetPivot({0.5f, 0.5f});
    all_panel = {&single_panel};
    all_panel_bingo = {&bingo};
    all_panel_cardItems.emplace_back();
    // The indices are card, column x, row y.
    all_panel_cardItems[0][0][0] = &single_card;
    extra_reward_flyImages = {&single_extra_reward_flyImage};
    card_Nexts = {&single_next};
    RegisterField("all_panel[0]", single_panel);
    RegisterField("cells[0][0]", single_card.Rect());
    RegisterField("card_Nexts[0]", single_next.Rect());
    RegisterField("extra_reward_flyImages[0]", single_extra_reward_flyImage.Owner());

    // Further cards are made from a copy of the first one without its cells.
    panelPrototype_ = single_panel.Clone();
    // EnsureCell adds the cells of a new card itself; one left in the prototype would be an extra
    // cell that no list knows of.
    if (View* cell = panelPrototype_->Find(single_card.Rect().Name())) cell->Destroy();

    ButtonClickEvents::AddClickEvent(extra_rewardButton, [this] { OnExtraButtonClick(); });
    ButtonClickEvents::AddClickEvent(helpButton, [this] { OnHelpButtonClick(); });
    ButtonClickEvents::AddClickEvent(keyButton, [this] { OnKeyButtonClick(); });
    ButtonClickEvents::AddClickEvent(button_SpeedUp, [this] { OnSpeedUpClick(); });

    UIManager::SetBallTextTransAndKeyTrans(ball_left_numText.Owner(),
                                           {&keysImage[0]->Owner(), &keysImage[1]->Owner(), &keysImage[2]->Owner()});
    UIManager::SetPlayController(this);
    EventManager::AddListener(EventType::UpdateKeyShow, CallBack<>(this, &CardGenerate::UpdateKey));

    // On screens taller than the design the menu's top bar moves down; the ball row follows it.
    if (GameManager::IsBigScreen) {
        topBar_.SetAnchoredPosition(topBar_.AnchoredPosition() - Vec2{0, GameManager::TopMoveDownOffset});
        // Only the upper edge moves down, so the area gets lower and FitCardArea fits the cards
        // into the room that is left.
        cardArea_.SetOffsetMax(cardArea_.OffsetMax() - Vec2{0, GameManager::TopMoveDownOffset});
    }

    // Room for the lists of a play, so that a running play does not grow them.
    hasShowBallNums.reserve(MaxBallNum);
    ballNums.reserve(MaxBallCount);
    extraBallNums_.reserve(MaxBallNum);
    // Room for each cell of four cards: 4 * 5 * 5 = 100.
    daubs_.Reserve(4 * Columns_Count * Columns_Count);

    // The hooks turn what the line check finds into views and sounds. A line's cell becomes a
    // trace step {card, x, y}, and showBingoOverlay adds {card, -1, -1}, which CelebrateLines
    // reads as the banner.
    hooks.setBingoRewardLockImage = [this](int panelIndex, Vector2Int pos, int lockType) {
        if (Index(panelIndex) >= all_panel_cardItems.size()) return;
        if (Card_Item* cell = all_panel_cardItems[Index(panelIndex)][Index(pos.x)][Index(pos.y)])
            cell->SetBingoRewardLockImage(lockType);
        // The line's cells come in line order: the celebration lights them so.
        trace_.Push({panelIndex, pos.x, pos.y});
    };
    hooks.isWheelPanelShowing = [] { return UIManager::PanelShow(PanelType::WheelPanel); };
    hooks.isWheelWaitPending = [this] { return GetWillShowWheelPanel(); };
    // WaitToShowWheelPanel takes the flag back when the wheel opens. Whoever ends that task
    // earlier has to clear the flag too, as StartPlay and TriggerPanelHideEvent do, or the help
    // and key buttons would stay dead.
    hooks.startWheelWait = [this] {
        // Pending from now: a second line in this frame must not ask for a second wheel.
        showWheelWait_ = true;
        Tasks().Start(std::string(WheelWaitTaskName), WaitToShowWheelPanel());
    };
    hooks.playBingoCue = [] { AudioManager::PlayOneShot(AudioPlayArea::Bingo, false); };
    // The banner comes once the frame's lines on the card have been traced.
    hooks.showBingoOverlay = [this](int panelIndex) { trace_.Push({panelIndex, -1, -1}); };
}

CardGenerate::~CardGenerate() {
    // Another panel may have made itself the Instance since, and that one must stay.
    if (Instance == this) Instance = nullptr;
    UIManager::SetPlayController(nullptr);
    // An exception that left the destructor would end the program.
    try {
        EventManager::RemoveListener(EventType::UpdateKeyShow, CallBack<>(this, &CardGenerate::UpdateKey));
    } catch (const std::exception&) {
        // The table was cleared (tests, shutdown): nothing is left to remove.
    }
}

// ---- Panel protocol ----

void CardGenerate::SetContent() {
    struct Label {
        engine::ui::Text& text;
        LanguageAreaEnum area;
        float width;  // room for the text on its plate
    };
    for (const Label& label : {Label{textBall_left, LanguageAreaEnum::Game_Ballsleft, 186},
                               Label{textReady, LanguageAreaEnum::Game_Ready, 760},
                               Label{textGo, LanguageAreaEnum::GO, 620},
                               Label{textGame_over, LanguageAreaEnum::Game_GameOver, 800}}) {
        const std::string& content = LanguageManager::GetMultiLanguageByArea(label.area);
        label.text.SetText(content);
        // Long words of some languages get a smaller size instead of running off their plate.
        const float size = FittingFontSize(content, label.width, label.text.FontSize());
        label.text.SetFontSize(size);
        // A banner's shadow repeats its text.
        if (View* shadow = label.text.Owner().Parent()->Find("Shadow"))
            if (auto* t = shadow->Get<engine::ui::Text>()) {
                t->SetText(content);
                // The shadow takes the size fitted for the label, not one of its own, so that the
                // two texts keep the same extent.
                t->SetFontSize(size);
            }
    }
}

// Estimates the width in multiples of the font size and shrinks the text only if it is too wide.
// Six Latin letters count 3.6: at size 100 they need 360, which fits a width of 620, while a width
// of 300 gives floor(300 / 3.6) = 83. An empty text keeps its size and is not divided by.
float CardGenerate::FittingFontSize(std::string_view text, float width, float size) {
    // A bold glyph is about 0.6 of the size wide, a CJK one a full size.
    float ems = 0;
    for (std::size_t i = 0; i < text.size();) {
        // NextCodePoint moves i past the whole character, however many bytes it has, so the loop
        // needs no step of its own.
        const char32_t c = engine::NextCodePoint(text, i);
        ems += c >= 0x2E80 ? 1.0f : 0.6f;
    }
    return ems * size <= width || ems <= 0 ? size : std::floor(width / ems);
}

// The first argument is the number of cards. An empty list counts as 0, which is logged and then
// played as one card.
void CardGenerate::SendPanelShowArgs(PanelType, const std::vector<int>& args) {
    int n = args.empty() ? 0 : args[0];
    if (n != 1 && n != 2 && n != 4) {
        engine::Log::Error("a play needs 1, 2 or 4 cards, not {}", n);
        n = std::clamp(n, 1, 4);
    }
    StartPlay(n);
}

// Resets what belongs to a single play and lets GenerateCards build the cards behind the ready-go
// animation. The pause set here lasts until OnShowAniamtionEnd, so no ball is called while the
// banner runs, even if the cards are ready sooner.
void CardGenerate::StartPlay(int n) {
    panelNum_ = n;
    GenerateBallSpeed = 1;
    text_Speed.SetText("1X");
    isPause = true;
    totalPigCashThisTime = 0;
    hasGetMoreBall = false;
    gameState = GameState::Start;
    allGetRewards.clear();
    UpdateKey();

    // The ready-go animation runs at every play start, also when the panel was already showing.
    animator.SetBool("GameOver", false);
    animator.SetBool("Continue", false);
    animator.Play("ReadyGo");
    AudioManager::PlayOneShot(AudioPlayArea::ReadyGo, false);

    // A GenerateCards still at work would go on filling the same views, and an old wheel wait
    // would open its wheel over the new play. A stopped wait no longer reaches the line that
    // clears its flag, so the flag is cleared by hand.
    Tasks().Stop(GenerateCardsTaskName);
    Tasks().Stop(WheelWaitTaskName);
    showWheelWait_ = false;
    Tasks().Start(std::string(GenerateCardsTaskName), GenerateCards(n));
}

// Once gameState has left Playing, a late message from a pop-up gets nothing from ResumeIfPlaying
// or TakeAnswer.
void CardGenerate::TriggerPanelHideEvent() {
    gameState = GameState::Unknow;
    // Hiding ended the panel's tasks, the delayed wheel among them.
    showWheelWait_ = false;
}

// The strings must match the event names the animations send, letter for letter, odd spelling
// included. An unknown name is ignored.
void CardGenerate::OnAnimationEvent(std::string_view function) {
    if (function == "OnShowAniamtionEnd") OnShowAniamtionEnd();
    else if (function == "OnIdleEnd") OnIdleEnd();
    else if (function == "OnGameOverAnimationEnd") OnGameOverAnimationEnd();
}

// Runs at the start of a play and again before a round of extra balls, where it brings gameState
// back from GameOver to Playing.
void CardGenerate::OnShowAniamtionEnd() {
    isPause = false;
    gameState = GameState::Playing;
}

// Takes back the flag that HandOn sets for a round of extra balls.
void CardGenerate::OnIdleEnd() { animator.SetBool("Continue", false); }

void CardGenerate::SendArgs(PanelType fromPanelType, const std::vector<int>& args) {
    // A key flew onto its slot.
    if (fromPanelType == PanelType::System) {
        UpdateKey();
        return;
    }
    // The menu bar holds the play while a pop-up of its own is up ([1]); [0] is that pop-up closing.
    if (fromPanelType == PanelType::MainMenu && args.size() == 1 && args[0] == 1) {
        isPause = true;
        return;
    }
    // Any other message is a pop-up over the play that closed: the play goes on, unless the pop-up hands on
    // to the next step of the play.
    if (HandOn(fromPanelType, args)) return;
    ResumeIfPlaying();
    TakeAnswer(fromPanelType, args);
}

// True means that the next step has been chosen and the pause stays as this method left it. False
// lets SendArgs resume the play and pass the message to TakeAnswer.
bool CardGenerate::HandOn(PanelType fromPanelType, const std::vector<int>& args) {
    const auto& data = GameManager::SaveData();
    switch (fromPanelType) {
        case PanelType::WheelPanel:
            // The wheel's claim goes on through AfterGetBingoWheelReward (or the key boxes it opens).
            return true;
        case PanelType::GetMoreKeyPanel:
            // With fewer than three keys, or with a wheel already on its way, the play just goes
            // on; otherwise the key boxes open over the paused play.
            if (data.key < 3 || GetWillShowWheelPanel()) return false;
            OpenKeyBoxes();
            return true;
        case PanelType::SlotsPanel: {
            // The slots report the number of extra balls won. With none, or no argument, the
            // game-over steps run again; hasGetMoreBall is set by then, so they go on to the
            // summary instead of offering the slots a second time.
            const int k = args.empty() ? 0 : args[0];
            if (k <= 0) {
                OnGameOverAnimationEnd();
                return true;
            }
            const int useful = ConfigManager::GetMoreBallUsefulCount(k);
            // GenerateNext works on its list through a pointer, so a task of that name has to end
            // before extraBallNums_ is replaced.
            Tasks().Stop(GenerateNextTaskName);
            extraBallNums_ = RandomExtraBallNums(k, useful);
            // The continuation starts with the ready-go animation, whose end lets the balls roll.
            isPause = true;
            Tasks().Start(std::string(GenerateNextTaskName), GenerateNext(false, &extraBallNums_, true));
            animator.SetBool("Continue", true);
            animator.SetBool("GameOver", false);
            return true;
        }
        case PanelType::BackToMainPanel:
            // An argument of 1 leaves the play, anything else returns to it. The end event carries
            // false here and true in FinalGameOver, which marks a play that ran to its end.
            if (args.empty() || args[0] != 1) return false;
            if (GameManager::Instance) GameManager::Instance->SendAdjustGameEndEvent(false, panelNum_);
            SaveManager::RequestSave();
            LeaveToMainPanel();
            return true;
        case PanelType::GameOverPanel:
            // {0, m} asks for another play with m cards; other arguments lead to the main panel.
            // The stock is compared with m before ChangeCardNum takes the cards, so a play the
            // player cannot pay for is refused.
            if (args.size() >= 2 && args[0] == 0) {
                const int m = args[1];
                if ((m != 1 && m != 2 && m != 4) || data.cardNum < m || !GameManager::Instance) {
                    engine::Log::Error("play again with {} cards refused: {} in stock", m, data.cardNum);
                    LeaveToMainPanel();
                    return true;
                }
                animator.SetBool("GameOver", false);
                // The cards leave the stock before the play is built; GenerateCards gives them
                // back if the generator fails.
                GameManager::Instance->ChangeCardNum(-m, PanelType::GamePanel);
                SendPanelShowArgs(PanelType::GameOverPanel, {m});
            } else {
                LeaveToMainPanel();
            }
            return true;
        case PanelType::MoneyBoxPanel:
            // The rank panel comes before the summary when rankOrder has dropped below
            // rankOrderLast and the configuration allows it. Its closing message then leads to
            // FinalGameOver; if it cannot open, no message would come, so FinalGameOver is called
            // at once.
            if (data.rankOrder < data.rankOrderLast && ConfigManager::CheckCanShowRankPanel_AtABTest()) {
                if (!OpenPanel(PanelType::RankPanel, {})) FinalGameOver();
            } else {
                FinalGameOver();
            }
            return true;
        case PanelType::RankPanel:
            FinalGameOver();
            return true;
        default:
            return false;
    }
}

// Acts on what a pop-up reported once HandOn has let the play go on. The guide's answer
// {GameGuide_ClickCard, 1} goes to cell (0, 0) of the first card, the same cell that GenerateNext
// had the guide point at.
void CardGenerate::TakeAnswer(PanelType fromPanelType, const std::vector<int>& args) {
    if (gameState != GameState::Playing) return;
    // A pop-up between the prizes of a line (the key boxes, the help) ends that prize step.
    if (fromPanelType == PanelType::HelpPanel || fromPanelType == PanelType::DrawBoxPanel) AfterGetBingoWheelReward();
    // The guide reports the tap on the first cell it pointed at.
    if (fromPanelType == PanelType::GuidePanel && args.size() == 2 &&
        args[0] == static_cast<int>(GuideType::GameGuide_ClickCard) && args[1] == 1 && !all_panel_cardItems.empty())
        if (Card_Item* cell = all_panel_cardItems[0][0][0]) cell->ForceBingo();
}

// A type without a case here does not count as a pop-up of the play's own.
bool CardGenerate::PlaysOwnPopup(PanelType type) {
    switch (type) {
        case PanelType::WheelPanel:
        case PanelType::SlotsPanel:
        case PanelType::DrawBoxPanel:
        case PanelType::GetMoreKeyPanel:
        case PanelType::FirstGetExtraRewardPanel:
        case PanelType::GuidePanel:
        case PanelType::HelpPanel:
        case PanelType::BackToMainPanel:
        case PanelType::GameOverPanel:
        case PanelType::RankPanel: return true;
        default: return false;
    }
}

// The state is checked because a message can also come during the ready-go animation or after game
// over, when the balls must stay held.
void CardGenerate::ResumeIfPlaying() {
    if (gameState == GameState::Playing) isPause = false;
}

bool CardGenerate::ReportsBack(PanelType type) {
    // A panel made without a controller can never say that it closed.
    const auto it = UIManager::panelGo.find(type);
    return it != UIManager::panelGo.end() && it->second && it->second->Get<IUIMessage>() != nullptr;
}

// Opens a panel that the play will wait for. False means that no closing message can come, so the
// caller has to take the next step itself; otherwise the play would wait for good.
bool CardGenerate::OpenPanel(PanelType type, const std::vector<int>& args) {
    UIManager::ShowPanel(type, PanelType::GamePanel, args);
    if (ReportsBack(type)) return true;
    engine::Log::Warn("{} could not be shown: the play goes on as if it had been closed", engine::EnumName(type));
    return false;
}

// Hiding the panel ends its tasks, so a task that calls this has to return right after, as
// GenerateCards does.
void CardGenerate::LeaveToMainPanel() {
    UIManager::HidePanel(Root());
    UIManager::ShowPanel(PanelType::MainPanel, PanelType::GamePanel, {});
    UIManager::SendMessageToPanel(PanelType::GamePanel, PanelType::MainMenu, {0});
}

// ---- Building a play ----

void CardGenerate::FitCardArea() {
    const bool packB = GameManager::SaveData().isPackBThisTime;
    // GenerateNext calls this in each frame of a ball's wait, so the work is skipped unless
    // something that affects the fit has changed.
    if (!layout_.NeedsFit(cardArea_.Size(), packB, panelNum_)) return;
    const PlayCardLayout::Fit fit = PlayCardLayout::FitInto(cardArea_.Size(), packB, panelNum_);
    cardFit_.SetLocalScale({fit.scale, fit.scale});
    cardFit_.SetAnchoredPosition(fit.offset);
    // Scale and offset act on the parent of all the cards. The stretch alone changes the cards'
    // own sizes and places, so they are laid out again just for that.
    if (fit.stretch != layout_.Stretch()) {
        layout_.SetStretch(fit.stretch);
        PlaceCards();
    }
}

void CardGenerate::PlaceCards() {
    const int g = PlayCardLayout::LayoutIndex(panelNum_);
    const float k = layout_.Stretch();
    const Vec2 panelSize = PlayCardLayout::PanelExtent(g, k);
    const Vec2 cellSize = PlayCardLayout::CellSize(g, k);
    // panelNum_ can be ahead of the cards that exist, because GenerateCards makes new ones over
    // several frames and fits the area before that.
    const int n = std::min(panelNum_, static_cast<int>(all_panel.size()));
    for (int p = 0; p < n; ++p) {
        View& panel = *all_panel[Index(p)];
        panel.SetSize(panelSize);
        panel.SetLocalPosition(PlayCardLayout::PanelCentre(g, p, k));
        View& overlay = *all_panel_bingo[Index(p)];
        overlay.SetSize(BingoSize[Index(g)]);
        overlay.SetLocalPosition(PlayCardLayout::OverlayPosition(g, k));
        if (Index(p) >= all_panel_cardItems.size()) continue;
        for (int x = 0; x < Columns_Count; ++x)
            for (int y = 0; y < Columns_Count; ++y) {
                Card_Item* cell = all_panel_cardItems[Index(p)][Index(x)][Index(y)];
                // While a play is being built a cell can be missing or still lie under another
                // parent. Positions are relative to the card, so such a cell is left for the later
                // call.
                if (!cell || cell->Rect().Parent() != &panel) continue;
                cell->Rect().SetSize(cellSize);
                cell->Rect().SetLocalPosition(PlayCardLayout::CellPosition(g, x, y, k));
            }
    }
}

// One axis is enough, since FitCardArea gives both the same scale.
float CardGenerate::CardAreaScale() const { return cardFit_.LocalScale().x; }

// Readies card p for layout g and makes its view if there is none yet. At most one card is added a
// call, so the cards must be asked for in rising order without gaps.
void CardGenerate::SetUpPanel(int p, int g) {
    if (Index(p) >= all_panel.size()) {
        View& parent = *single_panel.Parent();
        View& panel = panelPrototype_->CloneUnder(parent);
        // The new card goes directly behind the last one, which keeps the cards together among
        // their siblings.
        panel.SetSiblingIndex(all_panel.back()->SiblingIndex() + 1);
        all_panel.push_back(&panel);
        View* overlay = panel.Child(0);
        all_panel_bingo.push_back(overlay);
        RegisterField("all_panel[" + Decimal(p) + "]", panel);
        RegisterField("all_panel_bingo[" + Decimal(p) + "]", *overlay);
    }
    View& panel = *all_panel[Index(p)];
    SetShown(panel, true);
    View& overlay = *all_panel_bingo[Index(p)];
    // A card kept from the last play may still show its banner.
    SetShown(overlay, false);
    // The header and the overlay's picture are drawn for one card and scaled with the card.
    const float headerScale = PlayCardLayout::HeaderScale(g);
    if (View* top = panel.Find("Top")) top->SetLocalScale({headerScale, headerScale});
    const float overlayScale = PlayCardLayout::OverlayScale(g);
    if (View* fit = overlay.Find("Fit")) fit->SetLocalScale({overlayScale, overlayScale});
}

// Makes the cell if its slot is empty and says whether it did, which GenerateCards uses to spread
// the cloning over frames. The list is indexed by column, then row, while the registered name
// counts in reading order: column 2, row 1 of card 0 is cells[0][7], as 1 * 5 + 2 = 7.
bool CardGenerate::EnsureCell(int p, int x, int y) {
    if (Index(p) >= all_panel_cardItems.size()) all_panel_cardItems.resize(Index(p) + 1);
    Card_Item*& slot = all_panel_cardItems[Index(p)][Index(x)][Index(y)];
    if (slot) return false;
    View& view = single_card.Rect().CloneUnder(*all_panel[Index(p)]);
    slot = &view.Add<Card_Item>(view, *this);
    // Scripts address a cell by card and by its place in reading order: cells[card][y * 5 + x].
    RegisterField("cells[" + Decimal(p) + "][" + Decimal(y * Columns_Count + x) + "]", view);
    return true;
}

// Fills the list without gaps up to the slot asked for and reuses what is there. The list holds
// pointers, so the returned reference stays good when the list grows; GenerateNext keeps it across
// frames.
Card_Next& CardGenerate::EnsureBallView(int slot) {
    while (card_Nexts.size() <= Index(slot)) {
        View& view = single_next.Rect().CloneUnder(*single_next.Rect().Parent());
        RegisterField("card_Nexts[" + Decimal(static_cast<int>(card_Nexts.size())) + "]", view);
        card_Nexts.push_back(&view.Add<Card_Next>(view));
    }
    return *card_Nexts[Index(slot)];
}

// Works like EnsureBallView: the missing images up to k are cloned from the first one, and later
// plays use them again.
engine::ui::Image& CardGenerate::EnsureFlyImage(int k) {
    while (extra_reward_flyImages.size() <= Index(k)) {
        View& view = single_extra_reward_flyImage.Owner().CloneUnder(*single_extra_reward_flyImage.Owner().Parent());
        RegisterField("extra_reward_flyImages[" + Decimal(static_cast<int>(extra_reward_flyImages.size())) + "]", view);
        extra_reward_flyImages.push_back(view.Get<engine::ui::Image>());
    }
    return *extra_reward_flyImages[Index(k)];
}

// Builds a play of n cards as a task. A frame passes before each new card and after each column in
// which a cell was cloned, so that the first large play does not hold up a single frame. When all
// the views exist already, it runs through without waiting.
engine::Task CardGenerate::GenerateCards(int n) {
    const auto& data = GameManager::SaveData();
    // Step 3 is the tutorial play with the given card, step 4 the one in which the guide points at
    // the meter. Both flags are taken at the start, so a step counted during the play does not
    // change its course.
    isGuideStep1 = data.guideStep == 3;
    isGuideStep2 = data.guideStep == 4;
    View& meter = *extra_reward_progress_fillImage.Owner().Parent();
    if (isGuideStep1) SetShown(meter, false);

    ResetExtraReward();
    // The last play's tasks read the lists and cells that are rebuilt below, so they end first.
    Tasks().Stop(GenerateNextTaskName);
    Tasks().Stop(ExtraRewardTaskName);
    Tasks().Stop(AutoDaubTaskName);
    Tasks().Stop(CelebrateTaskName);
    strip_.HideAll();
    ball_left_numText.SetText(std::string());

    const int g = PlayCardLayout::LayoutIndex(n);
    FitCardArea();
    for (int p = 0; p < n; ++p) {
        if (Index(p) >= all_panel.size()) co_await engine::NextFrame{};
        SetUpPanel(p, g);
    }
    // Cards left from a larger play are hidden, not destroyed, and serve the next play that needs
    // them.
    for (std::size_t p = Index(n); p < all_panel.size(); ++p) SetShown(*all_panel[p], false);
    PlaceCards();

    const int fontSize = CardNumTextSize[Index(g)];
    for (int p = 0; p < n; ++p) {
        for (int x = 0; x < Columns_Count; ++x) {
            bool cloned = false;
            for (int y = 0; y < Columns_Count; ++y) {
                // EnsureCell stands before the || so that it runs for each row. The other way
                // round, the first clone of a column would skip the remaining calls and leave
                // their slots empty.
                cloned = EnsureCell(p, x, y) || cloned;
                Card_Item& cell = *all_panel_cardItems[Index(p)][Index(x)][Index(y)];
                // The cells get -1 as their number until ChangePage writes the real data into
                // them.
                cell.Init(x, y, p, -1, false, Reward::Cash, fontSize, Reward::Empty);
                View& view = cell.Rect();
                if (view.Parent() != all_panel[Index(p)]) view.SetParent(*all_panel[Index(p)]);
            }
            if (cloned) co_await engine::NextFrame{};
        }
    }

    // The tutorial takes its card and balls from the guide data and leaves the three position
    // lists unfilled. That is why ForceBingoCard does not touch those lists in this play and the
    // reward meter is not started.
    if (isGuideStep1) {
        SetStartingData({CardGenerator::GuideCard()});
        ballNums = CardGenerator::GuideBallNums();
    } else {
        CardGenerationResult& result = GenerationResult();
        if (!Generator()->Generate(n, result)) {
            // Nothing to play: the cards go back to the stock and the player back to the main panel.
            engine::Log::Error("the play could not start: {}", result.error);
            if (GameManager::Instance) GameManager::Instance->ChangeCardNum(n, PanelType::GamePanel);
            LeaveToMainPanel();
            co_return;
        }
        SetStartingData(result.cards);
        // The balls are copied because GenerateNext erases them from ballNums as it calls them.
        ballNums.assign(result.ballNums.begin(), result.ballNums.end());
        // The position lists are swapped, which hands them over without copying and leaves the old
        // ones in result.
        std::swap(notBingoCardPos, result.notBingoCard_p_x_y);
        std::swap(noRewardCardPos, result.noRewardCard_p_x_y);
        std::swap(hasRewardCardPos, result.hasRewardCard_p_x_y);
        // The meter moves cells into these lists: room for a full column each, once.
        for (auto* lists : {&notBingoCardPos, &noRewardCardPos, &hasRewardCardPos})
            for (auto& card : *lists)
                for (auto& column : card) column.reserve(Columns_Count);
    }

    // The first call could only place the cells that existed then; this one also covers those
    // cloned since.
    PlaceCards();
    ChangePage(1);
    // The queue, its clock and the trace have to be empty before the tasks that read them start,
    // or taps and banners of the last play would turn up in this one.
    daubs_.Clear();
    playClock_ = 0;
    trace_.Clear();
    Tasks().Start(std::string(CelebrateTaskName), CelebrateLines());
    Tasks().Start(std::string(GenerateNextTaskName), GenerateNext(isGuideStep1, &ballNums, false));
    // The tutorial's play is daubed by the player's own tap.
    if (!isGuideStep1) Tasks().Start(std::string(AutoDaubTaskName), AutoDaub());
    if (!isGuideStep1) {
        SetShown(meter, true);
        Tasks().Start(std::string(ExtraRewardTaskName), AutoIncreaseExtraRewardProgress(n));
    }
}

// Shows one page of four cards on the first four views. Page 2 begins at data index 4 * 2 - 4 = 4
// and ends at 7 at the latest, and data 5 lands on view 1. Init is given the data index and not
// the view's, so that the cell refers to its own card.
void CardGenerate::ChangePage(int page) {
    const int d = static_cast<int>(all_panel_cardItem_Datas.size());
    if (page > d / 4 + 1) {
        engine::Log::Error("page is more than max page, dataCount: {}", d);
        return;
    }
    const int fontSize = CardNumTextSize[Index(d == 1 ? 0 : d == 2 ? 1 : 2)];
    const int first = 4 * page - 4;
    for (int i = first; i <= std::min(d - 1, 4 * page - 1); ++i) {
        const std::size_t viewGrid = Index(i - first);
        if (viewGrid >= all_panel_cardItems.size()) break;
        const Card_ItemDataGrid& data = all_panel_cardItem_Datas[Index(i)];
        for (int x = 0; x < Columns_Count; ++x)
            for (int y = 0; y < Columns_Count; ++y) {
                Card_Item* cell = all_panel_cardItems[viewGrid][Index(x)][Index(y)];
                if (!cell) continue;
                const Card_ItemData& c = data[Index(x)][Index(y)];
                cell->Init(x, y, i, c.num, c.hasOpen, c.reward, fontSize, c.bingoReward);
            }
    }
}

// ---- Ball calling ----

float CardGenerate::FrameTime() const { return static_cast<float>(Root().Tasks().Loop().Clock().DeltaTime()); }

// Calls one ball after another until the list is empty and then ends the game. ballnums points to
// a list of the panel, which this task uses up. inOrder takes the front ball, as the tutorial
// needs, otherwise a random one. isContinue keeps the earlier balls and the running index, so that
// extra balls go on where the play stopped.
engine::Task CardGenerate::GenerateNext(bool inOrder, std::vector<int>* ballnums, bool isContinue) {
    if (!isContinue) {
        hasShowBallNums.clear();
        nextIndex = 0;
    }
    bool tutorialHookDone = false;
    auto& rng = engine::Random::Shared();
    for (;;) {
        // Checked at the top of the loop, after the last ball has had its full waiting time, so
        // the player can still daub that number.
        if (ballnums->empty()) {
            GameOver();
            co_return;
        }
        while (Held()) co_await engine::NextFrame{};

        const int s = PlayBallStrip::SlotOf(nextIndex, maxShowNextCount);
        Card_Next& ball = EnsureBallView(s);
        PlayBallStrip::Prepare(ball, ballGeneratePos);
        co_await engine::NextFrame{};
        strip_.BringIn(s, maxShowNextCount, oldBallScale);

        const std::size_t pick = inOrder ? 0 : Index(rng.Range(0, static_cast<int>(ballnums->size())));
        const int b = (*ballnums)[pick];
        AudioManager::PlayBallNum(b);
        ballnums->erase(ballnums->begin() + static_cast<std::ptrdiff_t>(pick));
        hasShowBallNums.push_back(b);
        ball_left_numText.SetText(Decimal(static_cast<int>(ballnums->size())));

        // A number belongs to one column, so that column alone is searched on each card, and at
        // most one closed cell a card is marked.
        const int c = ColumnOfNum(b);
        if (c >= 0 && c < Columns_Count) {
            for (std::size_t p = 0; p < all_panel_cardItem_Datas.size() && p < all_panel_cardItems.size(); ++p)
                for (int y = 0; y < Columns_Count; ++y) {
                    const Card_ItemData& cell = all_panel_cardItem_Datas[p][Index(c)][Index(y)];
                    if (cell.hasOpen || cell.num != b) continue;
                    if (Card_Item* item = all_panel_cardItems[p][Index(c)][Index(y)]) {
                        item->NoticeThisCard();
                        // playClock_ moves only while the play runs, so the tap falls due after
                        // AutoDaubDelay seconds of play and a pause does not use them up.
                        daubs_.Add({static_cast<int>(p), c, y, playClock_ + AutoDaubDelay});
                    }
                    break;
                }
            ball.Init(BINGO.substr(Index(c), 1), b, BallSprite(c));
        }
        ball.RefreshProgress(1);

        // The tutorial steps in once, after the first ball. The pause has to be set before
        // ShowGuide, because ShowGuide lifts it again when the guide panel cannot open.
        if (!isContinue && !tutorialHookDone) {
            if (isGuideStep1 && !all_panel_cardItems.empty() && all_panel_cardItems[0][0][0]) {
                tutorialHookDone = true;
                isPause = true;
                ShowGuide(all_panel_cardItems[0][0][0]->Rect(), "GameGuide_ClickCard");
            } else if (isGuideStep2) {
                tutorialHookDone = true;
                isPause = true;
                ShowGuide(extra_rewardButton.Owner(), "GameGuide_ExtraProp");
            }
        }

        ++nextIndex;
        float timer = 0;
        while (timer < generateNextInterval) {
            co_await engine::NextFrame{};
            // Done before the check for a held play, so that the cards also follow a change of the
            // area's size while a pop-up is up.
            FitCardArea();
            // The ball waits while the play is paused, an ad is on screen or a pop-up is in front.
            if (Held()) continue;
            // The speed scales the time, not the interval: at speed 2 a frame of 0.02 seconds
            // counts as 0.04, and the ball waits half as long.
            timer += FrameTime() * static_cast<float>(GenerateBallSpeed);
            ball.RefreshProgress(1 - timer / generateNextInterval);
        }
    }
}

// Plays the steps of trace_ one at a time, so lines completed together light up one after the
// other. A step with x of 0 or more lights a cell; a negative x brings the banner and then puts
// the card's lights out.
engine::Task CardGenerate::CelebrateLines() {
    for (;;) {
        while (trace_.Empty()) co_await engine::NextFrame{};
        const PlayLineTrace::Step step = trace_.Pop();
        if (Index(step.card) >= all_panel_cardItems.size() || Index(step.card) >= all_panel_bingo.size()) continue;
        // This reference is used again after the waits below. GenerateCards stops this task before
        // it resizes the list, which keeps it valid.
        auto& cells = all_panel_cardItems[Index(step.card)];
        if (step.x >= 0) {
            if (Card_Item* cell = cells[Index(step.x)][Index(step.y)]) cell->LightForLine(true);
            co_await engine::WaitSeconds{LineCellStepSeconds};
            continue;
        }
        // The banner over the middle of the card, with its confetti, then the card is readable again; a
        // card with all its lines keeps it.
        View& overlay = *all_panel_bingo[Index(step.card)];
        overlay.SetAsLastSibling();
        // Switched off first, so that the overlay is shown afresh even if it is still up from an
        // earlier line.
        SetShown(overlay, false);
        SetShown(overlay, true);
        co_await engine::WaitSeconds{BannerHoldSeconds};
        // Counted after the wait, so a third line completed while the banner was up still keeps it
        // there.
        const bool finished =
            Index(step.card) < all_panel_bingoCount.size() && all_panel_bingoCount[Index(step.card)] >= 3;
        if (!finished) SetShown(overlay, false);
        for (auto& column : cells)
            for (Card_Item* cell : column)
                if (cell) cell->LightForLine(false);
    }
}

engine::Task CardGenerate::AutoDaub() {
    for (;;) {
        co_await engine::NextFrame{};
        if (!Running()) continue;
        playClock_ += FrameTime();
        // Read in each frame, so a change of the setting works in the middle of a play. The pause
        // is asked for again through the callback below, because a tap can complete a line and
        // stop the play while the queue is being worked off.
        const bool on = GameManager::SaveData().autoDaub;
        // Each cell is tapped as a player taps it, through its button: the same rewards, effects and events.
        daubs_.Run(
            playClock_,
            [this](const PlayDaubQueue::Pending& d) {
                // True for a cell that the player has opened in the meantime, or whose card no
                // longer exists: there is nothing left to tap.
                return Index(d.card) >= all_panel_cardItem_Datas.size() ||
                       all_panel_cardItem_Datas[Index(d.card)][Index(d.x)][Index(d.y)].hasOpen;
            },
            [this, on] { return on && Running(); },
            [this](const PlayDaubQueue::Pending& d) {
                if (Card_Item* item = all_panel_cardItems[Index(d.card)][Index(d.x)][Index(d.y)])
                    item->button.Click();
            });
    }
}

// Measures the target by its edges from corner 0, which gives its size in world units even if it
// is scaled or turned. Corners (0,0), (0,50), (200,50), (200,0) give a width of 200 and a height
// of 50.
void CardGenerate::ShowGuide(View& target, std::string_view guideName) {
    Vec2 corners[4];
    target.WorldCorners(corners);
    const Vec2 w = corners[3] - corners[0];
    const Vec2 h = corners[1] - corners[0];
    UIManager::ShowGuidePanel(PanelType::GamePanel, target.WorldPosition(),
                              {std::hypot(w.x, w.y), std::hypot(h.x, h.y)}, guideName);
    if (ReportsBack(PanelType::GuidePanel)) return;
    // Without its panel the step counts as seen, as the panel would have counted it, and the play goes on.
    engine::Log::Warn("the guide panel could not be shown for {}: the play goes on", guideName);
    GameManager::AddGuideStep();
    isPause = false;
}

// GenerateNext reads the speed in each frame, so the ball that is waiting now is already affected.
void CardGenerate::OnSpeedUpClick() {
    GenerateBallSpeed = PlayBallStrip::NextSpeed(GenerateBallSpeed, MaxGenerateBallSpeed);
    text_Speed.SetText(Decimal(GenerateBallSpeed) + "X");
}

void CardGenerate::UpdateKey() {
    const int keys = GameManager::SaveData().key;
    // With two keys, images 0 and 1 get the sprite for a key held and image 2 the other. More than
    // three keys look the same as three.
    for (int i = 0; i < 3; ++i) SpriteManager::SetImage(*keysImage[Index(i)], sprites_.Key(i < keys));
}

void CardGenerate::OnHelpButtonClick() {
    // A wheel on its way would open over this pop-up, so the button does nothing until then.
    if (GetWillShowWheelPanel()) return;
    isPause = true;
    // If the help cannot open, its closing message is sent in its place, which lifts the pause set
    // above.
    if (!OpenPanel(PanelType::HelpPanel, {})) SendArgs(PanelType::HelpPanel, {});
}

void CardGenerate::OnKeyButtonClick() {
    if (GetWillShowWheelPanel()) return;
    isPause = true;
    UIManager::ShowPanel(PanelType::GetMoreKeyPanel, PanelType::GamePanel, {});
}

void CardGenerate::OnExtraButtonClick() {
    // Only the second tutorial play asks about the guide; the button does nothing else.
    if (isGuideStep2) (void)UIManager::PanelShow(PanelType::GuidePanel);
}

// Without the panel its closing message is sent here, so that the prize step still ends in
// AfterGetBingoWheelReward while the play is on.
void CardGenerate::OpenKeyBoxes() {
    if (!OpenPanel(PanelType::DrawBoxPanel, {})) SendArgs(PanelType::DrawBoxPanel, {});
}

// Later siblings are drawn on top, so a cell moved to the end would cover the banner. A hidden
// overlay can stay where it is, since CelebrateLines moves it up before showing it.
void CardGenerate::KeepBingoOverlayInFront(int panelIndex) {
    if (Index(panelIndex) >= all_panel_bingo.size()) return;
    View& overlay = *all_panel_bingo[Index(panelIndex)];
    if (overlay.ActiveSelf()) overlay.SetAsLastSibling();
}

// ---- Cells and rewards ----

bool CardGenerate::ForceBingoCard(Vector2Int pos, int panelIndex) {
    if (Index(panelIndex) >= all_panel_cardItem_Datas.size() || !InsideCard(pos.x, pos.y)) return false;
    Card_ItemData& cell = all_panel_cardItem_Datas[Index(panelIndex)][Index(pos.x)][Index(pos.y)];
    // False tells the caller that nothing was opened, so a second tap on the same cell does not
    // count again.
    if (cell.hasOpen) return false;
    // Set before CheckBingo, so that the line check already finds this cell open.
    cell.hasOpen = true;
    CheckBingo(pos, panelIndex);
    if (!isGuideStep1) RemoveFromRewardLists(pos, panelIndex);
    return true;
}

// Changes the data alone; the cell's view is not touched here. An open cell keeps the reward it
// had.
bool CardGenerate::SetCardReward(Vector2Int pos, int panelIndex, Reward reward) {
    if (Index(panelIndex) >= all_panel_cardItem_Datas.size() || !InsideCard(pos.x, pos.y)) return false;
    Card_ItemData& cell = all_panel_cardItem_Datas[Index(panelIndex)][Index(pos.x)][Index(pos.y)];
    if (cell.hasOpen) return false;
    cell.reward = reward;
    return true;
}

// Keeps one entry for each kind of reward, in the order they were first gained: 5 and later 3 of
// one kind make a single entry of 8. FinalGameOver builds the summary from this list.
void CardGenerate::GainCardReward(Reward reward, int num) {
    const int kind = static_cast<int>(reward);
    for (auto& entry : allGetRewards)
        if (entry.first == kind) {
            entry.second += num;
            return;
        }
    allGetRewards.emplace_back(kind, num);
}

bool CardGenerate::GetWillShowWheelPanel() { return showWheelWait_; }

engine::Task CardGenerate::WaitToShowWheelPanel() {
    co_await engine::WaitSeconds{2.0};
    UIManager::ShowPanel(PanelType::WheelPanel, PanelType::GamePanel, {});
    // Cleared after ShowPanel, so there is no gap in which the wheel is neither pending nor on its
    // way to the screen and a second one could be started.
    showWheelWait_ = false;
}

// Goes on with the play if a card still lacks its third line. isPause serves as the loop's result:
// with line counts {3, 1} the second card lifts the pause, while with {3, 3} a paused play stays
// paused and GameOver follows.
void CardGenerate::AfterGetBingoWheelReward() {
    for (std::size_t c = 0; c < all_panel_bingoCount.size(); ++c) {
        if (all_panel_bingoCount[c] > 2) continue;
        if (c < all_panel_bingo.size()) SetShown(*all_panel_bingo[c], false);
        isPause = false;
    }
    if (isPause) GameOver();
}

// ---- Game over ----

void CardGenerate::GameOver() {
    // Leaving Playing at once keeps late pop-up messages from resuming the play. The next steps
    // wait for the end of the animation, which calls OnGameOverAnimationEnd.
    gameState = GameState::GameOver;
    AudioManager::PlayOneShot(AudioPlayArea::GameOver, false);
    animator.SetBool("GameOver", true);
}

void CardGenerate::OnGameOverAnimationEnd() {
    const auto& data = GameManager::SaveData();
    // The slots are offered once a play at most. If the play ended because all cards had their
    // lines, isPause is still set and extra balls would be of no use, so the offer is skipped.
    if (!hasGetMoreBall && !isPause) {
        // Looks for the first unfinished card and stops there, whether or not the slots can be
        // offered. The offer also needs CheckBingoNeedLastone to agree and a chance left for
        // today.
        for (std::size_t c = 0; c < all_panel_bingoCount.size(); ++c) {
            if (all_panel_bingoCount[c] >= 3) continue;
            if (c < all_panel_bingo.size()) SetShown(*all_panel_bingo[c], false);
            if (CheckBingoNeedLastone() && data.todayGetMoreBallTimes < GetMoreBallChancePerDay) {
                hasGetMoreBall = true;
                UIManager::ShowPanel(PanelType::SlotsPanel, PanelType::GamePanel,
                                     {static_cast<int>(Reward::Ball), 1, ConfigManager::GetRandomMoreBallNum()});
                return;
            }
            break;
        }
    }
    // A step that opens a panel returns here, and HandOn takes over when that panel closes. If the
    // money box cannot open, its closing message is sent in its place, so the chain still reaches
    // FinalGameOver.
    switch (PlayGameOverSteps::BeforeSummary(data, totalPigCashThisTime)) {
        case PlayGameOverSteps::Step::MoneyBoxWithPlayCash:
            if (!OpenPanel(PanelType::MoneyBoxPanel, {totalPigCashThisTime})) SendArgs(PanelType::MoneyBoxPanel, {});
            return;
        case PlayGameOverSteps::Step::MoneyBoxFull:
            if (!OpenPanel(PanelType::MoneyBoxPanel, {-1})) SendArgs(PanelType::MoneyBoxPanel, {});
            return;
        case PlayGameOverSteps::Step::Rank:
            if (OpenPanel(PanelType::RankPanel, {})) return;
            break;
        case PlayGameOverSteps::Step::Summary: break;
    }
    FinalGameOver();
}

void CardGenerate::FinalGameOver() {
    GameManager::TriggerTask(TaskType::PlayGame, 1);
    const std::vector<int> args = PlayGameOverSteps::SummaryArgs(panelNum_, allGetRewards);
    if (GameManager::Instance) GameManager::Instance->SendAdjustGameEndEvent(true, panelNum_);
    GameManager::AddCompleteGameTime(1);
    // Requested after the task and the play count have been updated, so that the save can include
    // both.
    SaveManager::RequestSave();
    // With no more than one argument, or without the summary panel, the player goes directly to
    // the main panel.
    if (args.size() > 1 && OpenPanel(PanelType::GameOverPanel, args)) return;
    LeaveToMainPanel();
}

// ---- Extra-reward meter ----

void CardGenerate::ResetExtraReward() {
    extraRewardTime = 0;
    // An empty config makes RandomNextCardExtraReward draw a new one, which then stays for the
    // whole play.
    config_CardExtraRewards.reset();
    clickBingoCardTime = 0;
    SetMeterFill(0);
    for (engine::ui::Image* fly : extra_reward_flyImages) SetShown(fly->Owner(), false);
}

ExtraReward CardGenerate::RandomNextCardExtraReward(int& rewardNum) {
    if (!config_CardExtraRewards) config_CardExtraRewards = ConfigManager::GetRandomExtraReward();
    const auto& data = GameManager::SaveData();
    return PlayExtraRewardDraws::NextReward(*config_CardExtraRewards, extraRewardTime, data.cash, data.gold, rewardNum);
}

// Returns a new list. The overload below does the work and suits repeated calls, since it reuses
// the storage of the caller's list.
std::vector<Vector2Int> CardGenerate::RandomExtraRewardPos(ExtraReward extraReward, int panelIndex, int needNum) {
    std::vector<Vector2Int> cells;
    RandomExtraRewardPos(extraReward, panelIndex, needNum, cells);
    return cells;
}

void CardGenerate::RandomExtraRewardPos(ExtraReward extraReward, int panelIndex, int needNum,
                                        std::vector<Vector2Int>& out) {
    // Emptied first, so that the early returns below leave an empty list and not the cells of the
    // last call.
    out.clear();
    std::vector<ColumnLists>* lists = nullptr;
    switch (extraReward) {
        case ExtraReward::Star: lists = &notBingoCardPos; break;
        case ExtraReward::TribleReward: lists = &hasRewardCardPos; break;
        case ExtraReward::ExtraGold: lists = &noRewardCardPos; break;
        default: return;
    }
    if (panelIndex < 0 || Index(panelIndex) >= lists->size()) return;
    const bool finished = Index(panelIndex) < all_panel_bingoCount.size() && all_panel_bingoCount[Index(panelIndex)] >= 3;
    // For TribleReward this is the very list handed over as the source, so PickCells gets the same
    // object twice.
    ColumnLists* withReward = Index(panelIndex) < hasRewardCardPos.size() ? &hasRewardCardPos[Index(panelIndex)] : nullptr;
    PlayExtraRewardDraws::PickCells(extraReward, (*lists)[Index(panelIndex)], withReward, needNum, finished, out);
}

engine::Task CardGenerate::AutoIncreaseExtraRewardProgress(int panelNum) { return meter_.Run(panelNum); }

// ---- Sprites ----

const Sprite* CardGenerate::RewardSprite(Reward reward) { return sprites_.RewardFor(reward); }

const Sprite* CardGenerate::LockSprite(int bingoLockType) { return sprites_.Lock(bingoLockType); }

const Sprite* CardGenerate::BallSprite(int column) { return sprites_.Ball(column); }

const Sprite* CardGenerate::ExtraRewardSprite(ExtraReward kind) { return sprites_.ExtraRewardFor(kind); }

}  // namespace Out_Module
