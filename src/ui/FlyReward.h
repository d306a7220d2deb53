#pragma once

#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "engine/Task.h"
#include "engine/ui/Component.h"
#include "engine/ui/Geometry.h"
#include "ui/UiState.h"

namespace engine::ui {
class Image;
class View;
}  // namespace engine::ui

namespace Out_Module {

// The reward flight: a burst of small icons springs out around where a reward was shown and flies, one
// after another, to the counter of its kind. A component on the root of its template; the icons are the
// root's children that carry an image. Flights are tasks of that view, so hiding it ends them.
class FlyReward : public engine::ui::Component {
public:
    // The template the game's flight object is made from.
    static constexpr std::string_view TemplatePath = "Out_Module/Prefabs/FlyReward";
    // Seconds the icons take to spring out, between two departures, and to fly.
    static constexpr double SpreadSeconds = 0.2;
    static constexpr double DepartInterval = 0.05;
    static constexpr double FlySeconds = 0.3;

    // The one flight object; set when it is created.
    static inline FlyReward*& Instance = uiState().flyRewardInstance;

    // The icon pool; its length caps the icons of a flight.
    std::vector<engine::ui::Image*> all_iconImages;
    // Half-extent of the random spread around the start point.
    engine::ui::Vec2 size{180, 110};
    // Kind of the flight in progress.
    Reward rewardType = Reward::Empty;

    // Takes the icon pool from the root's children; the icons start hidden.
    explicit FlyReward(engine::ui::View& root);
    FlyReward(const FlyReward&) = delete;
    ~FlyReward() override;

    std::string_view TypeName() const override { return "FlyReward"; }

    // Makes the flight object from its template, last under `parent`, and attaches the controller.
    static FlyReward& Create(engine::ui::View& parent);

    // Prepares min(rewardNum, pool size) icons of the reward's kind at a canvas point and starts their flight
    // to another canvas point; they spring out to random points around it, or (randomSpread false) to a fan
    // above it.
    void FlyTo(Reward reward, int rewardNum, engine::ui::Vec2 startWorldPos, engine::ui::Vec2 targetWorldPos,
               bool randomSpread = true);

private:
    engine::Task Fly(std::vector<engine::ui::Vec2> startLocals, std::vector<engine::ui::Vec2> spreadPoints,
                     engine::ui::Vec2 targetWorldPos, Reward kind, unsigned flight);
    double FrameDelta() const;
    // Ends the flight under way, if any, so a new one (of kind `next`) has the icons to itself.
    void EndCurrentFlight(int keepIcons, Reward next);

    // Number of the latest flight; an older flight's task stops touching the icons once it changes.
    unsigned flight_ = 0;
    // Icons of the flight under way that have not landed yet.
    int inFlight_ = 0;
};

}  // namespace Out_Module
