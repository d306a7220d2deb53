#pragma once

// Names as players type them, and the check that a box shows one sanely: on one line, inside its box, without
// control characters and without missing-glyph boxes.
//
//   for (const auto& name : vxtest::HostileNames()) { ...show it...;
//       EXPECT_TRUE(vxtest::CheckNameBoxes(root, 540, 960, "en").empty()); }

#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Utf8.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/ViewRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "support/ScreenLayoutCheck.h"

namespace vxtest {

// One name of the table: what it is and the text.
struct HostileName {
    const char* what;
    std::string text;
};

inline const std::vector<HostileName>& HostileNames() {
    static const std::vector<HostileName> names = [] {
        std::string huge;
        while (huge.size() < 10 * 1024) huge += "Maximilian ";
        return std::vector<HostileName>{
            {"plain", "Mia"},
            {"ten kilobytes", huge},
            {"one long word", std::string(300, 'W')},
            {"line break", "Jo\nKim"},
            {"tab and carriage return", "Jo\tKim\r\n"},
            {"other controls", std::string("A\x01\x1b[31mB\x7f", 10) + "\u202Ekcab\u202C"},
            {"emoji", "Anna 🌸"},
            {"emoji sequence", "Léa 👍🏽❤️"},
            {"Arabic", "محمد بن عبد الله"},
            {"Hebrew", "שרה כהן"},
            {"Arabic and Latin", "Ali علي 7"},
            {"markup", "<size=90>Big</size><color=#ff0000>Red"},
            {"long Arabic", "عبد الرحمن بن محمد بن عبد العزيز آل سعود الفيصل"},
        };
    }();
    return names;
}

// The texts under `root` whose view path contains `pathPart` ("Name"): each must lie inside its box, carry no
// control character, and have every character drawn by a font that has it.
inline LayoutProblems CheckNameBoxes(const engine::ui::View& root, int pixelWidth, int pixelHeight,
                                     std::string_view language, std::string_view pathPart = "Name") {
    LayoutProblems out;
    engine::SoftwareTarget target(pixelWidth, pixelHeight);
    std::string error;
    if (!target.Renderer().SetLanguage(language, &error)) return {error};
    int checked = 0;
    target.Renderer().SetTextProbe([&](const engine::ui::Text& text, const SDL_FRect& box, const SDL_FRect& drawn,
                                       const engine::TextLayout& layout) {
        const std::string path = text.Owner().Path();
        if (path.find(pathPart) == std::string::npos) return;
        ++checked;
        const std::string& s = text.GetText();
        if (drawn.x < box.x - 1 || drawn.y < box.y - 1 || drawn.x + drawn.w > box.x + box.w + 1 ||
            drawn.y + drawn.h > box.y + box.h + 1) {
            char buf[120];
            std::snprintf(buf, sizeof buf, ": drawn %.0fx%.0f px in a box of %.0fx%.0f px", drawn.w, drawn.h, box.w,
                          box.h);
            out.push_back(path + buf);
        }
        for (std::size_t i = 0; i < s.size();) {
            const char32_t cp = engine::NextCodePoint(s, i);
            if (engine::IsLayoutControl(cp)) {
                out.push_back(path + ": shows a control character");
                break;
            }
        }
        for (const auto& run : layout.runs) {
            for (std::size_t i = 0; i < run.text.size();) {
                const char32_t cp = engine::NextCodePoint(run.text, i);
                if (cp == ' ' || cp == 0xFE0F || cp == 0x200D || (cp >= 0x1F3FB && cp <= 0x1F3FF)) continue;
                if (!run.font || !TTF_GlyphIsProvided32(run.font, cp)) {
                    char buf[64];
                    std::snprintf(buf, sizeof buf, ": U+%04X draws as a missing-glyph box", static_cast<unsigned>(cp));
                    out.push_back(path + buf);
                }
            }
        }
    });
    target.Renderer().Render(root);
    if (checked == 0) out.push_back("no text under the root has \"" + std::string(pathPart) + "\" in its path");
    return out;
}

}  // namespace vxtest
