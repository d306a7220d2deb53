#include <memory>

#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/View.h"
#include "fuzz/FuzzTarget.h"

// A panel template is either built or refused with a TemplateError that names what is wrong.
VX_FUZZ_TARGET(templates) {
    try {
        std::unique_ptr<engine::ui::View> view = engine::ui::TemplateLibrary::Parse(input, "Fuzz/Template");
        if (view) {
            std::unique_ptr<engine::ui::View> copy = view->Clone();
            (void)copy;
        }
    } catch (const engine::ui::TemplateError&) {
    }
}
