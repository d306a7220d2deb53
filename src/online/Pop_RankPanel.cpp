#include "online/Pop_RankPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "config/ConfigManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/FrameLoop.h"
#include "engine/Random.h"
#include "online/HeadIcon.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace Out_Module {
namespace {

// a ÷ b truncated towards zero, 0 when b is 0.
long long Divide(long long a, long long b) { return b == 0 ? 0 : a / b; }

const std::string& Text(LanguageAreaEnum area) { return LanguageManager::GetMultiLanguageByArea(area); }

// A player who never chose a name (and got none from the service) still sees which row is theirs.
const std::string& SelfName(const SaveData& data) {
    return data.user_name && !data.user_name->empty() ? *data.user_name : Text(LanguageAreaEnum::Rank_You);
}

}  // namespace

Pop_RankPanel::Pop_RankPanel(engine::ui::View& root)
    : UIPanel(PanelType::RankPanel, root),
      VX_BIND(closeButton, "Plate/Close"),
      VX_BIND(continueButton, "Plate/Continue"),
      VX_BIND(allRankRect, "Plate/Board/Anchor/Rows"),
      selfRankItem(BindView("selfRankItem", "Plate/Board/SelfAnchor/Self").Add<RankItem>(*root.Find("Plate/Board/SelfAnchor/Self"))),
      VX_BIND(textTitle, "Plate/Title/Text"),
      VX_BIND(textPlayer, "Plate/Header/Player"),
      VX_BIND(textBingo, "Plate/Header/Bingo"),
      VX_BIND(textContinue, "Plate/Continue/Text") {
    for (int i = 0; i < RowCount; ++i) {
        engine::ui::View& row = BindView("allRankItems[" + std::to_string(i) + "]", "Plate/Board/Anchor/Rows/Row" + std::to_string(i));
        allRankItems.push_back(&row.Add<RankItem>(row));
    }
    for (int id = HeadIcon::DefaultId; id <= HeadIcon::LastId; ++id)
        heads_[static_cast<std::size_t>(id - HeadIcon::DefaultId)] = HeadIcon::Get(SpriteAtlas_Name::Setting, id);
    ButtonClickEvents::AddClickEvent(closeButton, [this] { OnCloseButtonClick(); });
    ButtonClickEvents::AddClickEvent(continueButton, [this] { OnCloseButtonClick(); });
}

void Pop_RankPanel::SetContent() {
    textTitle.SetText(Text(LanguageAreaEnum::Rank));
    textPlayer.SetText(Text(LanguageAreaEnum::Rank_Player));
    textBingo.SetText(Text(LanguageAreaEnum::Rank_Bingo));
    textContinue.SetText(Text(LanguageAreaEnum::CONTINUE));
}

const Sprite* Pop_RankPanel::Head(int id) const {
    const bool known = id == HeadIcon::DefaultId || (id >= HeadIcon::FirstId && id <= HeadIcon::LastId);
    return heads_[static_cast<std::size_t>((known ? id : HeadIcon::DefaultId) - HeadIcon::DefaultId)];
}

const Sprite* Pop_RankPanel::RandomHead() {
    return Head(engine::Random::Shared().RangeInclusive(HeadIcon::FirstId, HeadIcon::LastId));
}

void Pop_RankPanel::FillRival(RankItem& row, int position, int score) {
    const auto& top10 = GameManager::SaveData().rankTop10;
    if (position >= 1 && position <= 10 && top10 && static_cast<int>(top10->size()) > 10 - position) {
        const RankItemData& rival = (*top10)[static_cast<std::size_t>(10 - position)];
        row.Init(position, Head(rival.head_id), rival.name, rival.bingo_num);
        return;
    }
    const Sprite* head = RandomHead();
    row.Init(position, head, ConfigManager::GetRandomName(), score);
}

void Pop_RankPanel::FillSelf(int order) {
    const auto& data = GameManager::SaveData();
    selfRankItem.Init(order, Head(data.friendData.user_title), SelfName(data), data.totalBingoNum);
}

void Pop_RankPanel::SendPanelShowArgs(PanelType from, const std::vector<int>&) {
    fromPanelType = from;
    // A board hidden while it moved (the app closing) starts afresh.
    Tasks().Stop(BoardTaskName);
    isAnimation = false;
    const auto& data = GameManager::SaveData();
    const int last = data.rankOrderLast;
    const int lastScore = data.totalBingNumLast;
    const int i = std::clamp(last - 1, 0, 3);

    // Rows stay in their authored order between showings; put them back in list order first.
    for (int k = 0; k < RowCount; ++k) allRankItems[static_cast<std::size_t>(k)]->Owner().SetSiblingIndex(k);
    SetContainerY(i == 3 ? 0.0f : -RankSpace);

    FillSelf(last);
    selfLine_ = allRankItems[static_cast<std::size_t>(i)];
    selfLine_->Init(last, Head(data.friendData.user_title), SelfName(data), data.totalBingoNum);
    // The player's row covers its own line of the board: the fourth slot, or one lower on a board shifted
    // down for the first three positions.
    const int slot = i == 3 ? 3 : i + 1;
    selfRankItem.Owner().SetLocalPosition({0, static_cast<float>(3 - slot) * RankSpace + selfOriginPosY});

    for (int k = i - 1, position = last - 1; k >= 0; --k, --position)
        FillRival(*allRankItems[static_cast<std::size_t>(k)], position, lastScore);
    int score = lastScore;
    for (int k = i + 1; k < RowCount; ++k) {
        score = engine::Random::Shared().RangeInclusive(score - 3, score);
        // Positions below the last one, kept within range for a record at the very bottom.
        const long long position = std::min<long long>(static_cast<long long>(last) + (k - i), INT32_MAX);
        FillRival(*allRankItems[static_cast<std::size_t>(k)], static_cast<int>(position), score);
    }
}

void Pop_RankPanel::OnAnimationEvent(std::string_view function) {
    if (function == "OnShowAnimationEnd") OnShowAnimationEnd();
}

void Pop_RankPanel::OnShowAnimationEnd() {
    const auto& data = GameManager::SaveData();
    if (data.rankOrder >= data.rankOrderLast || isAnimation) return;
    isAnimation = true;
    Tasks().Stop(BoardTaskName);
    Tasks().Start(BoardTaskName, BoardAnimation(std::clamp(data.rankOrderLast - 1, 0, 3), data.rankOrder));
}

engine::Task Pop_RankPanel::BoardAnimation(int playerIndex, int newOrder) {
    const auto& data = GameManager::SaveData();
    const long long lastOrder = data.rankOrderLast;
    const long long lastScore = data.totalBingNumLast;
    const long long climbPerPoint = Divide(lastOrder - data.rankOrder, static_cast<long long>(data.totalBingoNum) - lastScore);
    float speed = ScrollSpeed;
    bool finalMove = false;
    // Scroll: each pass through the loop is one frame.
    int top = allRankItems.front()->GetOrder();
    for (;;) {
        if (ContainerY() <= -RankSpace) {
            top = allRankItems.front()->GetOrder();
            FillSelf(top + 2);
            if (top < 2 || newOrder == top + 2) {
                finalMove = !(allRankItems.front()->GetOrder() > 1 || newOrder > 2);
                break;
            }
            // The bottom row comes round to the top for the next position up: far from the goal the board
            // jumps four tenths of the way at once, so any climb takes a bounded number of rows.
            SetContainerY(0);
            RankItem* recycled = allRankItems.back();
            allRankItems.pop_back();
            allRankItems.insert(allRankItems.begin(), recycled);
            recycled->Owner().SetAsFirstSibling();
            if (recycled == selfLine_) selfLine_ = nullptr;
            const long long gap = static_cast<long long>(top) - newOrder;
            const int q = static_cast<int>(gap > 10 ? top - (gap / 10) * 4 : top - 1);
            const long long score = lastScore + Divide(lastOrder - top + 1, climbPerPoint);
            FillRival(*recycled, q, static_cast<int>(std::clamp<long long>(score, INT32_MIN, INT32_MAX)));
        }
        const long long topOrder = allRankItems.front()->GetOrder();
        if (static_cast<long long>(newOrder) + 8 >= topOrder) {
            const float fraction = std::clamp(static_cast<float>(topOrder - newOrder + 3) / 10.0f, 0.0f, 1.0f);
            speed = ScrollSpeed * fraction;
        }
        SetContainerY(ContainerY() - static_cast<float>(Tasks().Loop().Clock().DeltaTime()) * speed);
        co_await engine::NextFrame{};
    }

    if (finalMove) {
        // The player's row rises into its slot. The board's own line for the player (or, once that has
        // scrolled off, the bottom row, out of sight) goes blank and moves up under it a place a second,
        // and every other row is numbered by where it stands, so the rivals passed move down a place and
        // no rival leaves the board.
        engine::ui::View& self = selfRankItem.Owner();
        const float from = self.LocalPosition().y;
        const float to = static_cast<float>(3 - newOrder) * RankSpace + selfOriginPosY;
        const int steps = playerIndex - newOrder + 1;
        const double duration = steps;
        // The position shown only ever improves, from where the scroll left it.
        const int shownBefore = selfRankItem.GetOrder();
        RankItem& blank = selfLine_ ? *selfLine_ : *allRankItems.back();
        double t = 0;
        for (;;) {
            co_await engine::NextFrame{};
            t += Tasks().Loop().Clock().DeltaTime();
            const double progress = std::min(t / duration, 1.0);
            self.SetLocalPosition({self.LocalPosition().x, from + static_cast<float>(progress) * (to - from)});
            const int passed = std::min(static_cast<int>(std::floor(t)), steps);
            const int index = std::max(playerIndex - passed, 0);
            selfRankItem.RefreshOrder(std::min(index + 1, shownBefore));
            blank.Owner().SetSiblingIndex(index);
            blank.SetWhite();
            // The board's top row is the first place here: a row at display index d stands at d + 1.
            for (RankItem* row : allRankItems)
                if (row != &blank) row->RefreshOrder(row->Owner().SiblingIndex() + 1);
            if (t >= duration) break;
        }
    }

    if (!finalMove) {
        // The board stopped with the player's row over the third row, which holds the rival now passed: as
        // in the final move, the board's own line for the player (or the bottom row, out of sight) goes blank
        // under the player's row, and the rivals from there down stand a place lower, so the player shows
        // once and the rival passed stays on the board.
        RankItem& blank = selfLine_ ? *selfLine_ : *allRankItems.back();
        blank.Owner().SetSiblingIndex(newOrder - top);
        blank.SetWhite();
        for (RankItem* row : allRankItems)
            if (row != &blank)
                // Positions stop at the largest int for a board at the very bottom.
                row->RefreshOrder(static_cast<int>(std::min<long long>(
                    static_cast<long long>(top) + static_cast<long long>(row->Owner().SiblingIndex()), INT32_MAX)));
        selfLine_ = nullptr;
    }

    GameManager::UpdateOrderLast();
    isAnimation = false;
}

void Pop_RankPanel::OnCloseButtonClick() {
    if (isAnimation) return;
    UIManager::HidePanel(Root());
}

void Pop_RankPanel::TriggerPanelHideEvent() {
    UIManager::SendMessageToPanel(PanelType::RankPanel, fromPanelType, {});
}

}  // namespace Out_Module
