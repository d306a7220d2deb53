/*
 * Runs a panel with a redeem page, a cash page and a record page, of which one is visible at a
 * time. The constructor binds the views, wires the clicks and builds the payment cards; SetContent
 * writes the localised texts, and SendPanelShowArgs picks the page and fills in its balances.
 * isCashClick remembers that page so the record page can return to it. needGuidePtEarn is set by a
 * PT click and reported to the main menu by the hide event. The amount buttons only show a tip,
 * and nothing here changes a balance.
 */
#include "cashout/Pop_CashoutPanel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "core/ExtensionManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Log.h"
#include "online/Server.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

namespace {

using engine::ui::Vec2;
using engine::ui::View;

const std::string& Text(LanguageAreaEnum area) { return LanguageManager::GetMultiLanguageByArea(area); }

// The localised symbol text is a format pattern that receives the amount, so the language decides
// where the symbol stands.
std::string MoneyText(const std::string& amount) { return LanguageManager::Format(Text(LanguageAreaEnum::Money_Symbol), amount); }

// A target caption: the VX amount without decimals.
std::string CaptionText(int cash) { return MoneyText(ExtensionManager::GetCashShowString(cash, true)); }

// The balance is not capped at the target, so it can read higher than the number after the slash.
std::string ProgressText(int have, int target) {
    return ExtensionManager::GetTokenShowString(have) + "/" + ExtensionManager::GetTokenShowString(target);
}

// Does nothing while there is no GameManager instance.
void ShowTip(LanguageAreaEnum text, float seconds) {
    if (GameManager::Instance) GameManager::Instance->ShowTip(Text(text), seconds);
}

const Sprite* CashoutSprite(const std::string& name) { return SpriteManager::GetSprite(SpriteAtlas_Name::Cashout, name); }

// The PT total comes from the game service: a value outside the integers (or not a number) counts as its
// nearest whole amount instead of being converted blindly.
int WholePt(double userTotal) {
    // NaN must be caught first: it compares false with both limits and would reach the cast, where
    // converting it is undefined.
    if (std::isnan(userTotal)) return 0;
    // The limits are compared as doubles, before the cast, because converting an out-of-range
    // double to int is undefined.
    if (userTotal >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (userTotal <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // The cast drops the fraction: 1999.9 becomes 1999.
    return static_cast<int>(userTotal);
}


}  // namespace

// The body works on the views bound in the initialiser list, and its own order matters too: the
// country list must be filled before the cards and pay icons are made from it, and the cards must
// exist before the selection frames are placed on them.
Pop_CashoutPanel::Pop_CashoutPanel(View& root)
    : UIPanel(PanelType::CashoutPanel, root),
      VX_BIND(bgRect, "Bg"),
      VX_BIND(otherRect, "Other"),
      VX_BIND(recordButton, "Other/Record"),
      VX_BIND(backButton, "Other/Back"),
      VX_BIND(helpButton, "Other/Help"),
      VX_BIND(closeButton, "Close"),
      VX_BIND(gold_cashoutGroup, "Other/GoldPage"),
      VX_BIND(single_gold_payCard, "Other/GoldPage/Content/Cards/Card"),
      VX_BIND(gold_pay_select, "Other/GoldPage/Content/Cards/Select"),
      VX_BIND(pt_pay_icon, "Other/GoldPage/Content/Pt/PayIcon"),
      VX_BIND(pt_num, "Other/GoldPage/Content/Pt/Num"),
      VX_BIND(pt_tocash_num, "Other/GoldPage/Content/Pt/ToCash"),
      VX_BIND(buttonPt_panel, "Other/GoldPage/Content/Pt"),
      VX_BIND(buttonPt_cashout_left, "Other/GoldPage/Content/Pt/Left"),
      VX_BIND(buttonPt_cashout_mid, "Other/GoldPage/Content/Pt/Mid"),
      VX_BIND(buttonPt_cashout_right, "Other/GoldPage/Content/Pt/Right"),
      VX_BIND(gold_cashout_pay_icon, "Other/GoldPage/Content/Rows/Gold/PayIcon"),
      VX_BIND(gold_num, "Other/GoldPage/Content/Rows/Gold/Num"),
      VX_BIND(buttonGold_cashout, "Other/GoldPage/Content/Rows/Gold/Button"),
      VX_BIND(amazon_cashout_pay_icon, "Other/GoldPage/Content/Rows/Amazon/PayIcon"),
      VX_BIND(amazon_num, "Other/GoldPage/Content/Rows/Amazon/Num"),
      VX_BIND(buttonAmazon_cashout, "Other/GoldPage/Content/Rows/Amazon/Button"),
      VX_BIND(friendcoin_cashout_pay_icon, "Other/GoldPage/Content/Rows/FriendCoin/PayIcon"),
      VX_BIND(friendcoin_token_icon, "Other/GoldPage/Content/Rows/FriendCoin/Icon"),
      VX_BIND(friendcoin_num, "Other/GoldPage/Content/Rows/FriendCoin/Num"),
      VX_BIND(buttonFriendcoin_cashout, "Other/GoldPage/Content/Rows/FriendCoin/Button"),
      VX_BIND(amazon_cashout_pay_icon2, "Other/GoldPage/Content/Rows/Amazon2/PayIcon"),
      VX_BIND(amazon_num2, "Other/GoldPage/Content/Rows/Amazon2/Num"),
      VX_BIND(buttonAmazon_cashout2, "Other/GoldPage/Content/Rows/Amazon2/Button"),
      VX_BIND(cash_cashoutGroup, "Other/CashPage"),
      VX_BIND(cash_num, "Other/CashPage/Content/Balance/Num"),
      VX_BIND(single_cash_payCard, "Other/CashPage/Content/Cards/Card"),
      VX_BIND(cash_pay_select, "Other/CashPage/Content/Cards/Select"),
      VX_BIND(buttonCash_cashout_left, "Other/CashPage/Content/Amounts/Left"),
      VX_BIND(buttonCash_cashout_mid, "Other/CashPage/Content/Amounts/Mid"),
      VX_BIND(buttonCash_cashout_right, "Other/CashPage/Content/Amounts/Right"),
      VX_BIND(buttonConfirm, "Other/CashPage/Content/Confirm"),
      VX_BIND(cashout_recordGroup, "Other/RecordPage"),
      VX_BIND(textGold_cashout_title, "Other/GoldPage/Content/Title"),
      VX_BIND(textGold_select_pay_title, "Other/GoldPage/Content/SelectTitle"),
      VX_BIND(textGold_pt_title, "Other/GoldPage/Content/Pt/Title"),
      VX_BIND(textPt_cashout_left, "Other/GoldPage/Content/Pt/Left/Text"),
      VX_BIND(textPt_cashout_mid, "Other/GoldPage/Content/Pt/Mid/Text"),
      VX_BIND(textPt_cashout_right, "Other/GoldPage/Content/Pt/Right/Text"),
      VX_BIND(textGold_cashout, "Other/GoldPage/Content/Rows/Gold/Button/Text"),
      VX_BIND(textAmazon_cashout, "Other/GoldPage/Content/Rows/Amazon/Button/Text"),
      VX_BIND(textFriendcoin_cashout, "Other/GoldPage/Content/Rows/FriendCoin/Button/Text"),
      VX_BIND(textAmazon_cashout2, "Other/GoldPage/Content/Rows/Amazon2/Button/Text"),
      VX_BIND(textCash_cashout_title, "Other/CashPage/Content/Title"),
      VX_BIND(textCash_balance_title, "Other/CashPage/Content/Balance/Title"),
      VX_BIND(textCash_select_pay_title, "Other/CashPage/Content/SelectTitle"),
      VX_BIND(textCash_cashout_button_title, "Other/CashPage/Content/AmountTitle"),
      VX_BIND(textCash_cashout_left, "Other/CashPage/Content/Amounts/Left/Text"),
      VX_BIND(textCash_cashout_mid, "Other/CashPage/Content/Amounts/Mid/Text"),
      VX_BIND(textCash_cashout_right, "Other/CashPage/Content/Amounts/Right/Text"),
      VX_BIND(textCash_confirm, "Other/CashPage/Content/Confirm/Text"),
      VX_BIND(textRecord_title, "Other/RecordPage/Content/Title"),
      VX_BIND(textRecord_tip, "Other/RecordPage/Content/Tip"),
      VX_BIND(textGold_notice, "Other/GoldPage/Content/Notice"),
      VX_BIND(textCash_notice, "Other/CashPage/Content/Notice") {
    ButtonClickEvents::AddClickEvent(recordButton, [this] { OnRecordButtonClick(); });
    ButtonClickEvents::AddClickEvent(backButton, [this] { OnBackButtonClick(); });
    ButtonClickEvents::AddClickEvent(helpButton, [this] { OnHelpButtonClick(); });
    ButtonClickEvents::AddClickEvent(closeButton, [this] { OnCloseButtonClick(); });
    // The whole PT box and the three amount buttons inside it share one handler, so a tap on
    // either does the same thing.
    for (engine::ui::Button* b : {&buttonPt_panel, &buttonPt_cashout_left, &buttonPt_cashout_mid, &buttonPt_cashout_right})
        ButtonClickEvents::AddClickEvent(*b, [this] { OnPtButtonClick(); });
    // These eight buttons share a handler that captures only the panel, so it cannot tell which of
    // them was pressed.
    for (engine::ui::Button* b : {&buttonGold_cashout, &buttonAmazon_cashout, &buttonFriendcoin_cashout,
                                  &buttonAmazon_cashout2, &buttonCash_cashout_left, &buttonCash_cashout_mid,
                                  &buttonCash_cashout_right, &buttonConfirm})
        ButtonClickEvents::AddClickEvent(*b, [this] { OnExchangeButtonClick(); });

    // Belongs in the constructor because it changes the current values: sizes are multiplied and
    // positions shifted, so a second pass on the same views would add to the first.
    if (GameManager::IsBigScreen) {
        for (View* v : {&bgRect, &gold_cashoutGroup.Owner(), &cash_cashoutGroup.Owner(), &cashout_recordGroup.Owner()})
            v->SetSizeDelta(v->SizeDelta() * GameManager::ExpandCoe);
        for (View* v : {&otherRect, &closeButton.Owner()})
            v->SetAnchoredPosition(v->AnchoredPosition() - Vec2{0, GameManager::TopMoveDownOffset});
    }

    // The order of this list is the shared key: index i means the same payment method in both card
    // lists, in the sprite names and in the click handlers.
    allCountryString = LanguageManager::GetAllDifferentCountryPayNameInOrder();
    MakePayCards(false);
    MakePayCards(true);
    // Index 0 matches the card that the selection frame is first placed on.
    SetRedeemPayIcons(0);
    SpriteManager::SetImage(friendcoin_token_icon, CashoutSprite("friendcoin_diamond"));
    Tasks().Start("PlaceSelects", PlaceSelectsNextFrame());
}

// Fills one page's card list, one card for each entry of allCountryString. A card already in the
// list only has its sprite set again, so a repeated call adds no second clone or click handler for
// it.
void Pop_CashoutPanel::MakePayCards(bool cashPage) {
    engine::ui::Image& first = cashPage ? single_cash_payCard : single_gold_payCard;
    auto& cards = cashPage ? allCashPayCard : allGoldPayCard;
    View* parent = first.Owner().Parent();
    for (std::size_t i = 0; i < allCountryString.size(); ++i) {
        if (cards.size() <= i) {
            // Entry 0 uses the template card itself; later entries are clones named after it with
            // their index, such as Card1 and Card2.
            engine::ui::Image* card = &first;
            if (i > 0 && parent) {
                View& clone = first.Owner().CloneUnder(*parent);
                clone.SetName(first.Owner().Name() + std::to_string(i));
                card = clone.Get<engine::ui::Image>();
            }
            cards.push_back(card);
            // The page flag and index are captured by value, since the loop variable is gone by
            // the time of a click.
            if (auto* button = card->Owner().Get<engine::ui::Button>())
                ButtonClickEvents::AddClickEvent(*button, [this, cashPage, i] { OnPayCardClick(cashPage, i); });
            RegisterField(std::string(cashPage ? "allCashPayCard[" : "allGoldPayCard[") + std::to_string(i) + "]",
                          card->Owner());
        }
        SpriteManager::SetImage(*cards[i], CashoutSprite("card_" + allCountryString[i]));
    }
}

engine::Task Pop_CashoutPanel::PlaceSelectsNextFrame() {
    // The cards' layout places the clones during the frame; the frames follow once it has.
    co_await engine::NextFrame{};
    // Both pages get their frame here, including the hidden one. Showing the panel does not move
    // the frames, so the last choice stays marked while this object lives.
    PlaceSelect(false, 0);
    PlaceSelect(true, 0);
}

void Pop_CashoutPanel::PlaceSelect(bool cashPage, std::size_t index) {
    const auto& cards = cashPage ? allCashPayCard : allGoldPayCard;
    // Covers an empty card list, which is what an empty country list leaves behind.
    if (index >= cards.size()) return;
    View& select = cashPage ? cash_pay_select : gold_pay_select;
    // The frame and the cards have the same parent, so their local positions can be used together
    // without conversion.
    select.SetLocalPosition(cards[index]->Owner().LocalPosition() + Vec2{SelectOffsetX, SelectOffsetY});
    // Puts the frame after the cards in the sibling order.
    select.SetAsLastSibling();
}

// Shows the chosen payment method's icon in the PT box and in the four redeem rows. An index past
// the country list leaves the icons as they are.
void Pop_CashoutPanel::SetRedeemPayIcons(std::size_t index) {
    if (index >= allCountryString.size()) return;
    const Sprite* sprite = CashoutSprite("pay_" + allCountryString[index]);
    for (engine::ui::Image* icon : {&pt_pay_icon, &gold_cashout_pay_icon, &amazon_cashout_pay_icon,
                                    &friendcoin_cashout_pay_icon, &amazon_cashout_pay_icon2}) {
        SpriteManager::SetImage(*icon, sprite);
        // Has to follow SetImage, because the native size is that of the sprite just set.
        icon->SetNativeSize();
    }
}

void Pop_CashoutPanel::OnPayCardClick(bool cashPage, std::size_t index) {
    PlaceSelect(cashPage, index);
    // Only the redeem page has icons that follow the choice; on the cash page a click just moves
    // the frame. The chosen index itself is not stored.
    if (!cashPage) SetRedeemPayIcons(index);
}

// Writes only texts that depend on the language and on fixed amounts. Balances are filled in by
// SendPanelShowArgs, so a change of language here does not touch them.
void Pop_CashoutPanel::SetContent() {
    textGold_cashout_title.SetText(Text(LanguageAreaEnum::REDEEM));
    textGold_select_pay_title.SetText(Text(LanguageAreaEnum::Cashout_SelectTitle));
    textGold_pt_title.SetText(Text(LanguageAreaEnum::Cashout_PtTitle));
    // The captions are read from the target arrays, so changing a target changes its button as
    // well.
    textPt_cashout_left.SetText(CaptionText(PtTargets[0]));
    textPt_cashout_mid.SetText(CaptionText(PtTargets[1]));
    textPt_cashout_right.SetText(CaptionText(PtTargets[2]));
    // The redeem rows have caption constants of their own, separate from the token targets that
    // FillRedeemProgress shows.
    textGold_cashout.SetText(CaptionText(GoldCaption));
    textAmazon_cashout.SetText(CaptionText(AmazonCaption));
    textFriendcoin_cashout.SetText(CaptionText(FriendCoinCaption));
    textAmazon_cashout2.SetText(CaptionText(AmazonCaption2));
    textCash_cashout_title.SetText(Text(LanguageAreaEnum::Withdraw));
    textCash_balance_title.SetText(Text(LanguageAreaEnum::Cashout_CashBalance));
    textCash_select_pay_title.SetText(Text(LanguageAreaEnum::Cashout_ChooseMethod));
    textCash_cashout_button_title.SetText(Text(LanguageAreaEnum::Cashout_ChooseAmount));
    textCash_cashout_left.SetText(CaptionText(CashTargets[0]));
    textCash_cashout_mid.SetText(CaptionText(CashTargets[1]));
    textCash_cashout_right.SetText(CaptionText(CashTargets[2]));
    textCash_confirm.SetText(Text(LanguageAreaEnum::Cashout_ConfirmWithdraw));
    textRecord_title.SetText(Text(LanguageAreaEnum::Cashout_WithdrawRecord));
    textRecord_tip.SetText(Text(LanguageAreaEnum::Cashout_NoRecord));
    textGold_notice.SetText(Text(LanguageAreaEnum::Loading_GoogleTip));
    textCash_notice.SetText(Text(LanguageAreaEnum::Loading_GoogleTip));
}

// Hides a page without deactivating it. Alpha alone would leave an invisible page able to catch
// taps meant for the one being shown, so raycasts and interaction are switched along with it.
void Pop_CashoutPanel::ShowPage(engine::ui::FadingGroup& page, bool shown) {
    page.SetAlpha(shown ? 1.0f : 0.0f);
    page.SetBlocksRaycasts(shown);
    page.SetInteractable(shown);
}

void Pop_CashoutPanel::FitPages() {
    // Each page keeps its shape and shrinks only where the screen is too short to hold it whole.
    for (engine::ui::FadingGroup* page : {&gold_cashoutGroup, &cash_cashoutGroup, &cashout_recordGroup}) {
        View* content = page->Owner().Find("Content");
        if (!content) continue;
        const Vec2 room = page->Owner().Size();
        const Vec2 size = content->Size();
        // Skips content without a size, which would otherwise be a divisor of zero below.
        if (size.x <= 0 || size.y <= 0) continue;
        // The tighter side decides, and 1 caps the result so that content is never enlarged. With
        // room of 1000 x 1500 and content of 1000 x 2000 the ratios are 1 and 0.75, so both axes
        // scale by 0.75.
        const float scale = std::min({1.0f, room.x / size.x, room.y / size.y});
        content->SetLocalScale(Vec2{scale, scale});
    }
}

// Resets the panel for each showing, since the record page or the guide flag may be left over from
// the last one. A first argument of 1 opens the cash page; any other value, or no arguments, opens
// the redeem page.
void Pop_CashoutPanel::SendPanelShowArgs(PanelType, const std::vector<int>& args) {
    FitPages();
    needGuidePtEarn = false;
    isCashClick = !args.empty() && args[0] == 1;
    ShowPage(cashout_recordGroup, false);
    backButton.Owner().SetActive(false);
    recordButton.Owner().SetActive(true);
    helpButton.Owner().SetActive(true);

    ShowPage(cash_cashoutGroup, isCashClick);
    ShowPage(gold_cashoutGroup, !isCashClick);
    if (isCashClick) {
        // The cash page needs only this balance, so the redeem rows and the PT total are left
        // alone.
        cash_num.SetText(MoneyText(ExtensionManager::GetCashShowString(GameManager::GetShowCashValue(), false)));
        return;
    }
    FillRedeemProgress();
    ShowPtTotal();
}

// The amazonCard balance appears in two rows, measured against two different targets.
void Pop_CashoutPanel::FillRedeemProgress() {
    const auto& d = GameManager::SaveData();
    gold_num.SetText(ProgressText(d.gold, GoldTarget));
    amazon_num.SetText(ProgressText(d.amazonCard, AmazonTarget));
    friendcoin_num.SetText(ProgressText(d.friendCoin, FriendCoinTarget));
    amazon_num2.SetText(ProgressText(d.amazonCard, AmazonTarget2));
}

// The PT label goes inside a rich-text size tag, so it has its own size next to the number.
std::string Pop_CashoutPanel::PtTotalText(double userTotal) {
    return ExtensionManager::GetPointsShowString(userTotal) + LanguageManager::Format("<size=52> {0}</size>", Text(LanguageAreaEnum::PT));
}

std::string Pop_CashoutPanel::PtCashText(double userTotal) {
    // WholePt limits the total before the integer division, which drops the remainder: 12999
    // points give 12, and 999 give 0.
    return "\xE2\x89\x88 " + MoneyText(ExtensionManager::GetCashShowString(WholePt(userTotal) / 1000, false));
}

void Pop_CashoutPanel::ShowPtTotal() {
    const auto& friendData = GameManager::SaveData().friendData;
    // Ends a wait left from an earlier showing, so that two tasks never write the same text.
    Tasks().Stop(PtWaitTaskName);
    // Without a game service nothing will arrive: the stored total stands instead of a "Loading..." for ever.
    if (friendData.hasGet || Server::GameServiceBase().empty()) {
        pt_num.SetText(PtTotalText(friendData.user_total));
    } else {
        pt_num.SetText(Text(LanguageAreaEnum::Tip_Loading) + "...");
        // The task replaces the loading text once the friend data is marked as received.
        Tasks().Start(PtWaitTaskName, WaitForFriendData());
    }
    pt_tocash_num.SetText(PtCashText(friendData.user_total));
}

// Checks once a frame and has no time limit: it ends when hasGet turns true or when the task is
// stopped. The save data is read afresh after the wait, so the total shown is the one that
// arrived.
engine::Task Pop_CashoutPanel::WaitForFriendData() {
    while (!GameManager::SaveData().friendData.hasGet) co_await engine::NextFrame{};
    pt_num.SetText(PtTotalText(GameManager::SaveData().friendData.user_total));
}

void Pop_CashoutPanel::OnPtButtonClick() {
    ShowTip(LanguageAreaEnum::Tip_CashoutNotEnough, TipSeconds);
    // Set before the panel is hidden, so that the hide event finds it and passes 1 to the main
    // menu.
    needGuidePtEarn = true;
    UIManager::HidePanel(Root());
}

// Reads neither the balance nor the selected method: the tip is the whole response, and the panel
// stays open.
void Pop_CashoutPanel::OnExchangeButtonClick() { ShowTip(LanguageAreaEnum::Tip_CashoutNotEnough, TipSeconds); }

// Swaps the open page for the record page, and the record and help buttons for the back button.
// isCashClick is left unchanged, because the way back depends on it.
void Pop_CashoutPanel::OnRecordButtonClick() {
    ShowPage(cashout_recordGroup, true);
    backButton.Owner().SetActive(true);
    recordButton.Owner().SetActive(false);
    helpButton.Owner().SetActive(false);
    ShowPage(isCashClick ? cash_cashoutGroup : gold_cashoutGroup, false);
}

// Undoes OnRecordButtonClick step by step. The balances are not filled in again, so the page
// returns with the texts it had.
void Pop_CashoutPanel::OnBackButtonClick() {
    ShowPage(cashout_recordGroup, false);
    backButton.Owner().SetActive(false);
    recordButton.Owner().SetActive(true);
    helpButton.Owner().SetActive(true);
    ShowPage(isCashClick ? cash_cashoutGroup : gold_cashoutGroup, true);
}

void Pop_CashoutPanel::OnHelpButtonClick() { UIManager::ShowPanel(PanelType::CashoutHelpPanel, PanelType::CashoutPanel, {}); }

// Leaves the guide flag alone, so closing this way reports 0 unless a PT button was pressed during
// this showing.
void Pop_CashoutPanel::OnCloseButtonClick() { UIManager::HidePanel(Root()); }

// Sends the main menu a message for both outcomes: 1 asks for the PT guide, and 0 says the panel
// closed without it.
void Pop_CashoutPanel::TriggerPanelHideEvent() {
    UIManager::SendMessageToPanel(PanelType::CashoutPanel, PanelType::MainMenu, {needGuidePtEarn ? 1 : 0});
}

}  // namespace Out_Module
