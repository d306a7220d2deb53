#include "engine/web/PageLifecycle.h"

namespace engine {

bool PageLifecycle::Handle(int event) {
    switch (event) {
        case static_cast<int>(Event::Hidden):
        case static_cast<int>(Event::Closing):
            // A page that is closing after it was hidden has saved already and changed nothing since.
            if (hidden_) return true;
            hidden_ = true;
            if (hooks_.focus) hooks_.focus(false);
            if (hooks_.pause) hooks_.pause(true);
            return true;
        case static_cast<int>(Event::Visible):
            if (!hidden_) return true;
            hidden_ = false;
            if (hooks_.pause) hooks_.pause(false);
            if (hooks_.focus) hooks_.focus(true);
            return true;
        default: return false;
    }
}

}  // namespace engine
