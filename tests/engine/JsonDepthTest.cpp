/*
 * Checks the limit of 256 nesting levels for JSON, first in the text scanners and then in the
 * readers that must refuse deeper input. JsonNestingWithin judges a whole text, while
 * JsonDeepMembers names the top-level members that break the limit and where their values lie. The
 * last test feeds one 80000-level document to the plain parser, the record mapper and the template
 * parser, which report the refusal in different ways: a discarded value or an exception.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/JsonDepth.h"
#include "engine/JsonMapper.h"
#include "engine/ui/TemplateLibrary.h"

namespace {

// Builds balanced arrays around a core: Nested(3, "7") gives [[[7]]].
std::string Nested(int levels, std::string_view inside = "") {
    return std::string(static_cast<std::size_t>(levels), '[') + std::string(inside) +
           std::string(static_cast<std::size_t>(levels), ']');
}

// A record read through the mapper, as the configuration and language assets are.
struct Panel {
    std::vector<int> children;
    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(children);
    }
};

TEST(JsonDepth, CountsOnlyBracketsOutsideStrings) {
    struct Case {
        std::string text;
        bool within;
    };
    // An enclosing object counts as a level, so 255 arrays inside one make 256 and pass, while 256
    // make 257 and fail. In the case with two backslashes the pair is an escaped backslash, the
    // next quote closes the string, and the 300 brackets after it count.
    for (const Case& c : {Case{Nested(256), true}, Case{Nested(257), false}, Case{Nested(80000), false},
                          Case{"{\"a\": " + Nested(255) + "}", true}, Case{"{\"a\": " + Nested(256) + "}", false},
                          // Brackets in strings, escaped quotes included, are text.
                          Case{"[\"" + std::string(1000, '[') + "\"]", true},
                          Case{"[\"\\\"" + std::string(1000, '{') + "\"]", true},
                          Case{"[\"\\\\\"" + Nested(300) + "]", false},
                          // Unbalanced or cut-off text is counted as far as it goes.
                          Case{std::string(300, ']'), true}, Case{std::string(300, '{'), false}}) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(engine::JsonNestingWithin(c.text), c.within);
    }
}

TEST(JsonDepth, FindsTheTopLevelMembersThatNestTooDeep) {
    // The string member holds brackets, a comma and a colon as decoys. The last member has 256
    // levels of its own and becomes too deep only through the object around it.
    const std::string text = "{\"a\": 1, \"deep\":" + Nested(300) + ", \"s\": \"[[[,:\", \"o\": {\"x\": " + Nested(10) +
                             "}, \"more\": " + Nested(256, "7") + "}";
    const auto deep = engine::JsonDeepMembers(text);
    ASSERT_TRUE(deep.has_value());
    ASSERT_EQ(deep->size(), 2u);
    EXPECT_EQ((*deep)[0].key, "deep");
    // The offsets form a half-open range that starts right after the colon, so the space before
    // the second value below belongs to it.
    EXPECT_EQ(text.substr((*deep)[0].valueBegin, (*deep)[0].valueEnd - (*deep)[0].valueBegin), Nested(300));
    EXPECT_EQ((*deep)[1].key, "more");
    EXPECT_EQ(text.substr((*deep)[1].valueBegin, (*deep)[1].valueEnd - (*deep)[1].valueBegin), " " + Nested(256, "7"));

    EXPECT_TRUE(engine::JsonDeepMembers("{\"a\": [1]}")->empty());
    // An array at the top, an object with more text after it and a bare number all give no list at
    // all, which differs from the empty list for a sound object.
    for (const std::string& bad : {Nested(300), std::string("{} ") + Nested(300), std::string("7")}) {
        SCOPED_TRACE(bad.substr(0, 10));
        EXPECT_FALSE(engine::JsonDeepMembers(bad).has_value()) << "no object members to keep apart";
    }
}

TEST(JsonDepth, EveryReaderRefusesEightyThousandLevels) {
    const std::string deep = "{\"name\": \"Panel\", \"children\": " + Nested(80000) + "}";
    EXPECT_TRUE(engine::ParseJsonText(deep).is_discarded());
    EXPECT_TRUE(engine::ParseJsonText<nlohmann::json>(deep).is_discarded());
    EXPECT_FALSE(engine::ParseJsonText("{\"a\": " + Nested(200) + "}").is_discarded());

    Panel record;
    try {
        // The statement after this call is reached only if nothing was thrown, and it fails the
        // test.
        engine::JsonMapper::Deserialize(deep, record);
        ADD_FAILURE() << "the configuration reader took it";
    } catch (const engine::JsonMapError& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than 256 levels"), std::string::npos) << e.what();
    }
    try {
        engine::ui::TemplateLibrary::Parse(deep, "Out_Module/Prefabs/Deep");
        ADD_FAILURE() << "the template reader took it";
    } catch (const engine::ui::TemplateError& e) {
        // The message has to name the asset, with .json added to the path given to Parse.
        EXPECT_NE(std::string(e.what()).find("Out_Module/Prefabs/Deep.json: nested deeper"), std::string::npos)
            << e.what();
    }
}

}  // namespace
