#include <gtest/gtest.h>

#include "engine/web/FallbackFontTable.h"

using engine::FallbackFontTable;

namespace {

// Two families sharing a sign (U+2605), in the order the text renderer tries them, as the build writes them.
constexpr const char* kTable =
    "# family\tregular\tbold\tcharacters\n"
    "Noto Sans Hebrew\tNotoSansHebrew-Regular.ttf\tNotoSansHebrew-Bold.ttf\t20 591-5c7 5d0-5ea fb1d-fb36 2605\n"
    "Symbola\tSymbola_hint.ttf\t-\t2600-26ff 1f300-1f5ff 1f600-1f64f\r\n";

}  // namespace

TEST(FallbackFontTable, ACharacterGoesToTheFirstFamilyThatHasIt) {
    const FallbackFontTable table = FallbackFontTable::Parse(kTable);
    ASSERT_EQ(table.Families().size(), 2u);
    struct Case {
        char32_t cp;
        const char* family;  // nullptr: no family has it
    };
    const Case cases[] = {
        {0x05D0, "Noto Sans Hebrew"},  // a range's first
        {0x05EA, "Noto Sans Hebrew"},  // and last
        {0x05EB, nullptr},             // just past it
        {0x0590, nullptr},             // just before the first range
        {0x2605, "Noto Sans Hebrew"},  // both have it: the earlier family
        {0x2606, "Symbola"},
        {0x1F338, "Symbola"},          // beyond the 16-bit plane; ranges that touch read as one
        {0x1F64F, "Symbola"},
        {0x1F650, nullptr},
        {0x0627, nullptr},             // Arabic: in no family of this table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.cp));
        const FallbackFontTable::Family* f = table.For(c.cp);
        if (!c.family) {
            EXPECT_EQ(f, nullptr);
            continue;
        }
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->name, c.family);
    }
    EXPECT_EQ(table.Named("Noto Sans Hebrew")->boldFile, "NotoSansHebrew-Bold.ttf");
    EXPECT_EQ(table.Named("Symbola")->boldFile, "");  // "-": no bold of its own (and the \r is not part of it)
    EXPECT_EQ(table.Named("Symbola")->regularFile, "Symbola_hint.ttf");
    EXPECT_EQ(table.Named("Noto Sans Arabic"), nullptr);
}

TEST(FallbackFontTable, ADamagedLineLosesOnlyItsFamily) {
    const char* lines[] = {
        "No Ranges\tA.ttf\t-\t",
        "Bad Hex\tA.ttf\t-\t5d0-zz",
        "Backwards\tA.ttf\t-\t5ea-5d0",
        "Beyond Unicode\tA.ttf\t-\t110000",
        "A Path\t../../etc/passwd\t-\t5d0",
        "A Folder\tsub/A.ttf\t-\t5d0",
        "Bold Path\tA.ttf\t/tmp/B.ttf\t5d0",
        "\tA.ttf\t-\t5d0",
        "Too Few Fields",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const std::string text = std::string(line) + "\nGood\tG.ttf\t-\t5d0-5ea\n";
        const FallbackFontTable table = FallbackFontTable::Parse(text);
        ASSERT_EQ(table.Families().size(), 1u);
        EXPECT_EQ(table.Families()[0].name, "Good");
        EXPECT_EQ(table.For(0x5D0)->name, "Good");
    }
    EXPECT_TRUE(FallbackFontTable::Parse("").Families().empty());
}
