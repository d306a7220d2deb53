/*
 * Finds a font for each listed language code and checks that it covers a sample word written in
 * that language.
 */
#include <gtest/gtest.h>

#include "engine/FontLocator.h"

TEST(FontLocator, EveryGameLanguageHasACoveringFont) {
    struct Case {
        const char* code;
        const char* sample;
    };
    for (const Case c : {Case{"en", "Bingo"}, Case{"ja", "ビンゴ"}, Case{"ko", "빙고"}, Case{"hi", "बिंगो"},
                         Case{"ru", "Бинго"}, Case{"pt-BR", "Ação"}, Case{"de", "Größe"}, Case{"fr", "Équipe"},
                         Case{"zh-TW", "賓果遊戲"}}) {
        const auto font = engine::FontLocator::FindFont(c.code);
        // Stops the test here when no font is found, because the next line reads the optional's
        // value.
        ASSERT_TRUE(font.has_value()) << c.code;
        EXPECT_TRUE(engine::FontLocator::Covers(*font, c.sample)) << c.code << " " << font->string();
    }
}
