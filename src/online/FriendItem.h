#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ViewBinder.h"

namespace Out_Module {

// One row of the friend list: avatar, direct or indirect star, name, level and the friend coins brought in.
class FriendItem : private ViewBinder {
public:
    // Binds the parts of a row made from the FriendItem template; throws PanelBindError naming the friend list.
    explicit FriendItem(engine::ui::View& row);

    // Fills the row; `date` is carried but not shown.
    void Init(int head_icon_id, int distance, const std::string& name, const std::string& date, int level,
              int sumpt);

    engine::ui::View& Row() const { return *row_; }

    engine::ui::Image& head_iconImage;
    engine::ui::Image& starImage;
    engine::ui::Text& nameText;
    engine::ui::Text& dateText;
    engine::ui::Text& levelText;

private:
    engine::ui::View* row_;
};

// The star of a friend row: "direct_friend" for distance 1, else "indirect_friend", at its natural size.
void SetFriendStar(engine::ui::Image& star, int distance);
// Shows a name from the service as it stands: never read as markup.
void SetPlainName(engine::ui::Text& text, const std::string& name);

}  // namespace Out_Module
