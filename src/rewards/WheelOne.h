#pragma once

#include <string_view>

#include "engine/ui/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ViewBinder.h"

namespace Out_Module {

// One sector of the prize wheel: the picture of its reward and its label. The view is as large as the wheel
// and turns about the wheel's centre, so its rotation places the sector round the wheel.
class WheelOne : public engine::ui::Component, private ViewBinder {
public:
    // Binds the sector's parts below `view` ("Icon", "Text"); throws PanelBindError naming the wheel panel
    // when one is missing.
    explicit WheelOne(engine::ui::View& view);

    std::string_view TypeName() const override { return "WheelOne"; }

    // Shows a reward kind and amount: its picture from the wheel sheet and "x" with the amount (cash through
    // the wheel cash string, the empty sector the localised "sorry").
    void Init(int reward, int num);

    // The sector's own view, looked up once.
    engine::ui::View& Rect();

    // The reward's picture and the label.
    engine::ui::Image& iconImage;
    engine::ui::Text& numText;

private:
    engine::ui::View& view_;
    engine::ui::View* rect_ = nullptr;
};

}  // namespace Out_Module
