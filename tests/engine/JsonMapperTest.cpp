/*
 * Checks that structs turn into JSON text and back through their VisitFields method, and that bad
 * input is refused with a useful message. Record and Inner list their fields once with
 * VX_JSON_FIELD, and the mapper uses that one list both to write and to read. The sample types
 * combine plain values, optionals, an enum, a date, lists and nested structs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/JsonMapper.h"

using namespace engine;

namespace {
enum class Kind : int { A = 0, B = 7 };

struct Inner {
    int x = 0;
    std::vector<double> values;
    // A template, so that the writing and the reading visitor can share it. The order of the lines
    // is the order of the keys in the text, and a member not listed here would be neither written
    // nor read.
    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(x);
        VX_JSON_FIELD(values);
    }
};

struct Record {
    bool flag = false;
    int count = 0;
    std::string name;
    std::optional<std::string> nickname;
    DateTime when;
    Kind kind = Kind::A;
    // A vector of bool hands out proxy objects instead of bool references, so it cannot be read
    // like the other lists.
    std::vector<bool> bools;
    std::vector<Inner> inners;
    std::optional<std::vector<Inner>> maybeList;
    Inner inner;
    double ratio = 0;
    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(flag);
        VX_JSON_FIELD(count);
        VX_JSON_FIELD(name);
        VX_JSON_FIELD(nickname);
        VX_JSON_FIELD(when);
        VX_JSON_FIELD(kind);
        VX_JSON_FIELD(bools);
        VX_JSON_FIELD(inners);
        VX_JSON_FIELD(maybeList);
        VX_JSON_FIELD(inner);
        VX_JSON_FIELD(ratio);
    }
};
}  // namespace

TEST(JsonMapper, WritesFieldsInDeclarationOrderAndReadsThemBack) {
    Record r;
    r.flag = true;
    r.count = -12;
    r.name = "Ada";
    r.when = DateTime::FromCivil(2026, 1, 2, 3, 4, 5);
    r.kind = Kind::B;
    r.bools = {true, false, true};
    r.inners = {{1, {0.5}}, {2, {}}};
    r.inner.x = 9;
    r.ratio = 2.25;
    const std::string text = JsonMapper::Serialize(r);
    // Empty optionals are written as null instead of being left out, the enum as its number 7, and
    // the date in its invariant text form.
    EXPECT_EQ(text,
              R"({"flag":true,"count":-12,"name":"Ada","nickname":null,"when":"01/02/2026 03:04:05","kind":7,)"
              R"("bools":[true,false,true],"inners":[{"x":1,"values":[0.5]},{"x":2,"values":[]}],)"
              R"("maybeList":null,"inner":{"x":9,"values":[]},"ratio":2.25})");
    Record back;
    JsonMapper::Deserialize(text, back);
    // The structs have no equality operator, so the copy is compared through its text.
    EXPECT_EQ(JsonMapper::Serialize(back), text);
}

TEST(JsonMapper, MissingKeysLeaveZeroValues) {
    Record r;
    // The unknown key is skipped without an error, and members without a key keep their initial
    // values.
    JsonMapper::Deserialize(R"({"count": 3, "unknownKey": [1,2]})", r);
    EXPECT_EQ(r.count, 3);
    EXPECT_FALSE(r.flag);
    EXPECT_TRUE(r.name.empty());
    EXPECT_FALSE(r.nickname.has_value());
    EXPECT_TRUE(r.bools.empty());
    EXPECT_FALSE(r.maybeList.has_value());
    EXPECT_EQ(r.when, DateTime());
}

TEST(JsonMapper, WrongTypedValuesAreErrorsNamingTheField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Nothing is converted silently: a quoted number, a fraction, 9999999999 (above the 32-bit
    // limit of 2147483647) and a 1 for a bool are all refused. The path in the message leads
    // through lists and nested structs, as in $.inners[0].x.
    for (const Case c : {Case{R"({"count": "3"})", "$.count"}, Case{R"({"count": 2.5})", "$.count"},
                         Case{R"({"count": 9999999999})", "$.count"}, Case{R"({"flag": 1})", "$.flag"},
                         Case{R"({"when": "2026-01-02"})", "$.when"}, Case{R"({"inners": [{"x": true}]})", "$.inners[0].x"},
                         Case{R"({"inner": []})", "$.inner"}}) {
        Record r;
        try {
            JsonMapper::Deserialize(c.text, r);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const JsonMapError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
    Record r;
    // Broken syntax and a root that is not an object raise the same error type as a wrong field,
    // so one handler covers them all.
    EXPECT_THROW(JsonMapper::Deserialize("{not json", r), JsonMapError);
    EXPECT_THROW(JsonMapper::Deserialize("[]", r), JsonMapError);
}
