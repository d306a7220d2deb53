#include "ui/FlyReward.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TaskRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/View.h"
#include "ui/SpriteManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

namespace {

constexpr const char* kFlightTask = "Fly";

engine::ui::Vec2 Lerp(engine::ui::Vec2 a, engine::ui::Vec2 b, float t) { return a + (b - a) * t; }

// Icons are shown and hidden through alpha alone, and any tint is reset to white.
void SetIconAlpha(engine::ui::Image& icon, float alpha) {
    auto color = engine::ui::Color::White();
    color.a = alpha;
    icon.SetColor(color);
}

std::string LowerCaseName(Reward reward) {
    std::string name = engine::EnumName(reward);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

}  // namespace

FlyReward::FlyReward(engine::ui::View& root) {
    for (const auto& child : root.Children()) {
        auto* image = child->Get<engine::ui::Image>();
        if (!image) continue;
        // Icons never take touches from the panels underneath.
        image->SetRaycastTarget(false);
        SetIconAlpha(*image, 0);
        all_iconImages.push_back(image);
    }
    Instance = this;
}

FlyReward::~FlyReward() {
    // A newer controller may have taken over Instance, and destroying an older one must not clear
    // it.
    if (Instance == this) Instance = nullptr;
}

FlyReward& FlyReward::Create(engine::ui::View& parent) {
    engine::ui::View& root = engine::ui::TemplateLibrary::Shared().Instantiate(TemplatePath, parent);
    auto controller = std::make_unique<FlyReward>(root);
    FlyReward& ref = *controller;
    // Attach takes the controller over, but the object itself stays where it is on the heap, so
    // the reference taken before the move remains usable.
    root.Attach(std::move(controller));
    return ref;
}

double FlyReward::FrameDelta() const { return Owner().Tasks().Loop().Clock().DeltaTime(); }

void FlyReward::EndCurrentFlight(int keepIcons, Reward next) {
    if (inFlight_ <= 0) return;
    const Reward previous = rewardType;
    const int unlanded = inFlight_;
    inFlight_ = 0;
    ++flight_;
    Owner().Tasks().Stop(kFlightTask);
    // Icons the new flight does not take would otherwise hang where the old one left them.
    for (std::size_t i = static_cast<std::size_t>(std::max(keepIcons, 0)); i < all_iconImages.size(); ++i)
        SetIconAlpha(*all_iconImages[i], 0);
    // Coins of a cut-short flight still bring their counter up to the balance (at the next flight's landing
    // when it flies to the same counter).
    if ((previous == Reward::Gold || previous == Reward::Cash) && previous != next)
        UIManager::SendMessageToPanel(PanelType::System, PanelType::MainMenu, {static_cast<int>(previous), 0, 1});
    // The keys of the cut-short flight are already in the record: the play still redraws once per key.
    if (previous == Reward::Key)
        for (int i = 0; i < unlanded; ++i)
            UIManager::SendMessageToPanel(PanelType::System, PanelType::GamePanel, {});
}

void FlyReward::FlyTo(Reward reward, int rewardNum, engine::ui::Vec2 startWorldPos,
                      engine::ui::Vec2 targetWorldPos, bool randomSpread) {
    const int count = std::min<int>(rewardNum, static_cast<int>(all_iconImages.size()));
    // A new flight takes the pool over: two flights moving the same icons would tear them between targets.
    if (count > 0) EndCurrentFlight(count, reward);
    rewardType = reward;
    if (count <= 0) return;

    const Sprite* single = nullptr;
    if (reward == Reward::Cash_MoneyBox)
        single = SpriteManager::GetSprite(SpriteAtlas_Name::MainMenu, "cash");
    else if (reward != Reward::Ball)
        single = SpriteManager::GetSprite(SpriteAtlas_Name::MainMenu, LowerCaseName(reward));

    static constexpr const char* kBallSprites[] = {"ball_1", "ball_2", "ball_3", "ball_4", "ball_5"};
    auto& random = engine::Random::Shared();
    std::vector<engine::ui::Vec2> startLocals(count);
    std::vector<engine::ui::Vec2> spreadPoints(count);
    for (int i = 0; i < count; ++i) {
        engine::ui::Image& icon = *all_iconImages[i];
        const Sprite* sprite =
            reward == Reward::Ball ? SpriteManager::GetSprite(SpriteAtlas_Name::MainMenu, kBallSprites[random.Range(0, 5)])
                                   : single;
        SpriteManager::SetImage(icon, sprite);
        icon.SetNativeSize();
        engine::ui::View& view = icon.Owner();
        view.SetWorldPosition(startWorldPos);
        startLocals[i] = view.LocalPosition();
        // A fan above the start takes nothing from the game's random source, so the draws of a play do not
        // depend on its effects.
        const float fan = static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f;
        spreadPoints[i] = startLocals[i] + (randomSpread ? engine::ui::Vec2{random.RangeFloat(-size.x, size.x),
                                                                            random.RangeFloat(-size.y, size.y)}
                                                         : engine::ui::Vec2{fan * 46.0f, 70.0f - fan * fan * 12.0f});
        SetIconAlpha(icon, 1);
    }
    inFlight_ = count;
    Owner().Tasks().Start(kFlightTask,
                          Fly(std::move(startLocals), std::move(spreadPoints), targetWorldPos, reward, flight_));
}

engine::Task FlyReward::Fly(std::vector<engine::ui::Vec2> startLocals, std::vector<engine::ui::Vec2> spreadPoints,
                            engine::ui::Vec2 targetWorldPos, Reward kind, unsigned flight) {
    const int count = static_cast<int>(spreadPoints.size());

    // Spring out: every icon moves from the start point to its own spread point.
    double elapsed = 0;
    while (true) {
        elapsed = std::min(elapsed + FrameDelta(), SpreadSeconds);
        const float t = static_cast<float>(elapsed / SpreadSeconds);
        for (int i = 0; i < count; ++i)
            all_iconImages[i]->Owner().SetLocalPosition(Lerp(startLocals[i], spreadPoints[i], t));
        if (elapsed >= SpreadSeconds) break;
        co_await engine::NextFrame{};
    }
    for (int i = 0; i < count; ++i) spreadPoints[i] = all_iconImages[i]->Owner().WorldPosition();
    co_await engine::NextFrame{};

    // Fly in turn: icon j leaves DepartInterval * j after the first and vanishes on arrival.
    double timer = 0;
    int first = 0;
    int last = 0;
    while (first < count) {
        timer += FrameDelta();
        if (timer >= DepartInterval * (first + 1)) last = std::clamp(last + 1, 0, count - 1);
        for (int j = first; j <= last; ++j) {
            const double t = std::clamp((timer - DepartInterval * j) / FlySeconds, 0.0, 1.0);
            engine::ui::Image& icon = *all_iconImages[j];
            icon.Owner().SetWorldPosition(Lerp(spreadPoints[j], targetWorldPos, static_cast<float>(t)));
            if (t >= 1 && j == first) {
                ++first;
                --inFlight_;
                SetIconAlpha(icon, 0);
                // The first coin to land starts its counter counting up to the balance.
                if ((kind == Reward::Gold || kind == Reward::Cash) && j == 0)
                    UIManager::SendMessageToPanel(PanelType::System, PanelType::MainMenu, {static_cast<int>(kind), 0, 1});
                // The play redraws its key slots as each key lands.
                if (kind == Reward::Key) {
                    UIManager::SendMessageToPanel(PanelType::System, PanelType::GamePanel, {});
                    // The play may have started another flight meanwhile; the icons are its now.
                    if (flight != flight_) co_return;
                }
            }
        }
        if (first < count) co_await engine::NextFrame{};
    }
}

}  // namespace Out_Module
