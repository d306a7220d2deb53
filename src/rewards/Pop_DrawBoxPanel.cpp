/*
 * Runs a visit to nine key boxes. Each show resets the boxes, the key icons and the draw history
 * together. A tap on a box comes in through OnBoxClick, which spends a key and picks the buttons
 * to show; the box then asks for the open count and the kind of draw, and only afterwards marks
 * itself open. When the keys run out, an ad callback adds three more and brings the key row back.
 */
#include "rewards/Pop_DrawBoxPanel.h"

#include <string>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Random.h"
#include "rewards/PanelTexts.h"
#include "rewards/RewardAds.h"
#include "ui/ButtonClickEvents.h"
#include "ui/SpriteManager.h"
#include "ui/ToolManager.h"
#include "ui/UIManager.h"

namespace Out_Module {
namespace {

// Boxes and key icons of the template: three batches of three keys.
constexpr int kBoxes = 9;
// The number of key icons on the plate; both ad callbacks add the same number of keys, so a refill
// matches a full row.
constexpr int kKeys = 3;
// The best prizes a pack-B player sees after gold and cards.
constexpr Reward kPackBPrizes[] = {Reward::Cash,   Reward::AmazonCard,     Reward::SamsungPhone, Reward::Macbook,
                                   Reward::SonyTV, Reward::LV_Bag,         Reward::iPad,         Reward::DysonHairDryer,
                                   Reward::Switch, Reward::PhilipsCoffeeMachine, Reward::GucciPerfume,
                                   Reward::ChanelLipstick};

void ShowPrize(engine::ui::Image& image, Reward kind) {
    SpriteManager::SetImage(image, SpriteManager::GetSprite(SpriteAtlas_Name::GetSingleReward, engine::EnumName(kind)));
}

}  // namespace

// all_best_prizeRect is taken from single_best_prizeImage, so that member has to stay declared
// before it: members are initialised in declaration order, whatever the order of this list.
Pop_DrawBoxPanel::Pop_DrawBoxPanel(engine::ui::View& root)
    : UIPanel(PanelType::DrawBoxPanel, root),
      VX_BIND(single_best_prizeImage, "Plate/Prizes/Row/Prize"),
      all_best_prizeRect(*single_best_prizeImage.Owner().Parent()),
      VX_BIND(all_key_parentGo, "Plate/Keys"),
      VX_BIND(adButton, "Plate/Bottom/Ad"),
      VX_BIND(ad_iconRect, "Plate/Bottom/Ad/Icon"),
      VX_BIND(ad_textRect, "Plate/Bottom/Ad/Text"),
      VX_BIND(continueButton, "Plate/Bottom/Continue"),
      VX_BIND(nothanksButton, "Plate/Bottom/NoThanks"),
      VX_BIND(textTitle, "Plate/Title/Text"),
      VX_BIND(textGet_keys, "Plate/Bottom/Ad/Text"),
      VX_BIND(textContinue, "Plate/Bottom/Continue/Text"),
      VX_BIND(textNothanks, "Plate/Bottom/NoThanks/Text") {
    for (int i = 0; i < kBoxes; ++i) {
        const std::string name = "allBoxItems[" + std::to_string(i) + "]";
        engine::ui::View& box = BindView(name, "Plate/Boxes/Box" + std::to_string(i));
        BoxItem& item = box.Add<BoxItem>(box);
        allBoxItems.push_back(&item);
        RegisterField(name + ".boxButton", item.boxButton.Owner());
    }
    for (int i = 0; i < kKeys; ++i)
        all_keysGo.push_back(&BindView("all_keysGo[" + std::to_string(i) + "]", "Plate/Keys/Key" + std::to_string(i) + "/On"));

    // The best-prize row: gold and cards for everyone, the cash prizes too in pack B.
    all_best_prizeImages.push_back(&single_best_prizeImage);
    ShowPrize(single_best_prizeImage, Reward::Gold);
    std::vector<Reward> more{Reward::PlayBingoTicket};
    // Pack B is read once, when the panel is built; the row is not rebuilt on later shows.
    if (GameManager::SaveData().isPackBThisTime) more.insert(more.end(), std::begin(kPackBPrizes), std::end(kPackBPrizes));
    for (Reward kind : more) {
        engine::ui::View& clone = single_best_prizeImage.Owner().CloneUnder(all_best_prizeRect);
        clone.SetName(std::string(engine::EnumName(kind)));
        auto* image = clone.Get<engine::ui::Image>();
        ShowPrize(*image, kind);
        all_best_prizeImages.push_back(image);
    }

    ButtonClickEvents::AddClickEvent(adButton, [this] { OnAdButtonClick(); });
    ButtonClickEvents::AddClickEvent(continueButton, [this] { OnContinueButtonClick(); });
    ButtonClickEvents::AddClickEvent(nothanksButton, [this] { OnNothanksButtonClick(); });
}

Pop_DrawBoxPanel::~Pop_DrawBoxPanel() {
    // The boxes share this pointer and set it only while it is null, so leaving it would keep them
    // tied to a destroyed panel. The comparison spares a pointer that belongs to another panel.
    if (BoxItem::parent == this) BoxItem::parent = nullptr;
}

void Pop_DrawBoxPanel::SetContent() {
    textTitle.SetText(Localized(LanguageAreaEnum::DrawBox_Title));
    textGet_keys.SetText(Localized(LanguageAreaEnum::DrawBox_GetKeys));
    textContinue.SetText(Localized(LanguageAreaEnum::CONTINUE));
    textNothanks.SetText(Localized(LanguageAreaEnum::No_Thanks));
}

void Pop_DrawBoxPanel::SendPanelShowArgs(PanelType from, const std::vector<int>&) {
    fromPanelType = from;
    for (BoxItem* box : allBoxItems) box->Init(*this);
    ResetKeys();
    // The draw rule goes by how many boxes were drawn in this visit, so its history has to restart
    // together with the boxes.
    boxRewardIsGoldList.clear();
    ShowButton(adButton, false);
    ShowButton(continueButton, false);
    ShowButton(nothanksButton, false);
    // This counts the first batch of the visit; the boxes send the same event again when the
    // fourth and the seventh are opened.
    GameManager::AddTotalOpenBoxTime(1);
    GameManager::SendAdjustOpenBoxEvent();
}

void Pop_DrawBoxPanel::TriggerPanelHideEvent() {
    UIManager::SendMessageToPanel(PanelType::DrawBoxPanel, fromPanelType, {});
}

bool Pop_DrawBoxPanel::OnBoxClick() {
    auto& data = GameManager::SaveData();
    if (data.key <= 0) return false;
    GameManager::AddReward(Reward::Key, -1, true);
    // data is a reference to the save data, so this is the count after the deduction. It is also
    // the index of the icon to switch off: going from 3 keys to 2 darkens icon 2, the last one.
    // With more keys than icons the index falls outside the row and no icon changes.
    const int left = data.key;
    if (left >= 0 && left < static_cast<int>(all_keysGo.size())) all_keysGo[static_cast<std::size_t>(left)]->SetActive(false);

    // The tapped box is not marked open yet, so one closed box left means this tap opens the last
    // one. Testing this before the key count keeps the ad offer away when the last key opens the
    // last box.
    if (CheckBoxAllOpen()) {
        ShowButton(continueButton, true);
        ShowButton(nothanksButton, false);
        all_key_parentGo.SetActive(false);
        return true;
    }
    ShowButton(continueButton, false);
    if (left > 0) {
        ShowButton(adButton, false);
        ShowButton(nothanksButton, false);
        all_key_parentGo.SetActive(true);
        return true;
    }
    // Out of keys: offer three more.
    if (data.getMoreKeysTimes < 0) {
        // A negative count selects the interstitial in OnAdButtonClick, so the video mark is
        // hidden and the caption takes the centre.
        ad_iconRect.SetActive(false);
        ad_textRect.SetLocalPosition({0, ad_textRect.LocalPosition().y});
    } else {
        ad_iconRect.SetActive(true);
        if (GameManager::isIOS && !data.isPackBThisTime) ad_iconRect.SetSize({0, 0});
        ToolManager::SetMiddleAnchor(ad_iconRect, ad_textRect, 20);
    }
    // Stopping first leaves a single timer running, so the button cannot appear early from an
    // older one.
    Tasks().Stop(NoThanksTaskName);
    ShowButton(nothanksButton, false);
    Tasks().Start(NoThanksTaskName, DelayShowNoThanks());
    ShowButton(adButton, true);
    all_key_parentGo.SetActive(false);
    return true;
}

engine::Task Pop_DrawBoxPanel::DelayShowNoThanks() {
    co_await engine::WaitSeconds{NoThanksDelay};
    // On iOS outside pack B the wait ends without showing the button.
    if (!(GameManager::isIOS && !GameManager::SaveData().isPackBThisTime)) ShowButton(nothanksButton, true);
}

void Pop_DrawBoxPanel::OnBoxClickWhenNoKey() {
    // Unlike OnAdCallback, this path does not raise the get-more-keys count, which decides the
    // kind of ad on the get-keys button.
    GameManager::AddReward(Reward::Key, 3, true);
    ResetKeys();
    // Without this, a timer started when the keys ran out could bring the no-thanks button back
    // after the refill.
    Tasks().Stop(NoThanksTaskName);
    ShowButton(adButton, false);
    ShowButton(nothanksButton, false);
}

int Pop_DrawBoxPanel::GetOpenBoxTime() const {
    int open = 0;
    for (const BoxItem* box : allBoxItems) open += box->GetBoxOpenState();
    return open;
}

// Mixes chance with fixed totals over the nine boxes: the first three hold two gold draws and one
// other, the last six hold two gold and four others. Each call adds to the history, so it must be
// made once per opened box.
bool Pop_DrawBoxPanel::GetNextBoxRewardIsGoldOrOther() {
    const auto& s = boxRewardIsGoldList;
    const bool heads = engine::Random::Shared().Range(0, 2) == 0;
    bool gold = false;
    // Once a non-gold draw is in the history, the rest of the three are gold; after two golds the
    // third is forced to be other. For example, gold, gold gives other, while other gives gold,
    // gold.
    if (s.size() < 3) {
        int trues = 0;
        bool anyFalse = false;
        for (bool b : s) {
            trues += b;
            anyFalse = anyFalse || !b;
        }
        // Exactly one of the first three boxes draws from the other entries.
        gold = anyFalse || (trues < 2 && heads);
    } else {
        // Counting starts at the fourth box. If boxes four and five were both gold, the last four
        // are all other; if the first four of these six were other, the last two are gold. Until a
        // quota is full, the coin decides.
        int falses = 0, trues = 0;
        for (std::size_t i = 3; i < s.size(); ++i) (s[i] ? trues : falses) += 1;
        if (falses >= 4)
            gold = true;
        else if (trues >= 2)
            gold = false;
        else
            gold = heads;
    }
    boxRewardIsGoldList.push_back(gold);
    return gold;
}

bool Pop_DrawBoxPanel::CheckBoxAllOpen() const {
    int closed = 0;
    for (const BoxItem* box : allBoxItems) closed += !box->GetBoxOpenState();
    // Compares with one, not zero, because OnBoxClick asks before the tapped box has recorded its
    // opening.
    return closed == 1;
}

void Pop_DrawBoxPanel::ResetKeys() {
    all_key_parentGo.SetActive(true);
    for (engine::ui::View* key : all_keysGo) key->SetActive(true);
}

void Pop_DrawBoxPanel::OnAdButtonClick() {
    // Has to test the same condition as the icon layout in OnBoxClick, so that the button shows
    // the video mark exactly when a reward video follows.
    if (GameManager::SaveData().getMoreKeysTimes < 0)
        RewardAds::ShowInterstialAd([this] { OnAdCallback(); }, "获得额外钥匙来开箱子");
    else
        RewardAds::ShowRewardVideo([this] { OnAdCallback(); }, 0, "获得额外钥匙来开箱子", {}, &Root());
}

void Pop_DrawBoxPanel::OnAdCallback() {
    GameManager::AddReward(Reward::Key, 3, true);
    // Moves the count that the next offer and the next tap on the ad button read.
    GameManager::AddGetMorekeysTimes();
    ResetKeys();
    Tasks().Stop(NoThanksTaskName);
    ShowButton(adButton, false);
    ShowButton(nothanksButton, false);
}

void Pop_DrawBoxPanel::OnContinueButtonClick() { UIManager::HidePanel(Root()); }

void Pop_DrawBoxPanel::OnNothanksButtonClick() { UIManager::HidePanel(Root()); }

}  // namespace Out_Module
