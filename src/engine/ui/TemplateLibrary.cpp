/*
 * Builds view trees from JSON templates and hands out clones of them. The text is checked for
 * depth, parsed and walked by Parser::Node, which reads objects through a Reader that notes the
 * keys asked for and refuses the rest. Helpers throw Bad with a bare reason, and the node that
 * catches it adds file and view path and throws TemplateError. Instantiate loads a path into
 * cache_ once and then clones it; includes come back through the same call, guarded by a stack of
 * the paths being parsed. Custom component types have to be registered before a template that uses
 * them is parsed.
 */
#include "engine/ui/TemplateLibrary.h"

#include <cmath>
#include <array>
#include <vector>

#include "engine/JsonDepth.h"
#include "engine/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

namespace engine::ui {
namespace {

using Json = nlohmann::ordered_json;

// Made on the first call, so static objects elsewhere can register types during start-up, whatever
// the order of their initialisation.
std::map<std::string, ComponentFactory, std::less<>>& Factories() {
    static std::map<std::string, ComponentFactory, std::less<>> factories;
    return factories;
}

// A reason without its place; the parser adds file and view path.
struct Bad {
    // The struct does not derive from std::exception, so a handler for that type lets it pass.
    std::string what;
};

// Reads the keys of one JSON object, remembering which were used so that the rest can be refused.
// The place it describes ("component 'Image'") is only put together for an error message.
class Reader {
public:
    // Keeps a reference to the object and views of kind and name, so all three must outlive the
    // Reader. A temporary string as the name would leave error messages reading freed memory.
    Reader(const Json& object, std::string_view kind, std::string_view name = {})
        : object_(object), kind_(kind), name_(name) {
        if (!object_.is_object()) throw Bad{Where() + " must be an object"};
    }

    bool Has(std::string_view key) const { return object_.contains(key); }
    // Gives null for a missing key and otherwise marks the key as used, so calling it for the mark
    // alone is enough. Ask for a key at most once per Reader: Finish compares counts, and reading
    // 'a' twice in an object with 'a' and a mistyped key would give 2 of 2 and let the typo
    // through.
    const Json* Raw(std::string_view key) {
        auto it = object_.find(key);
        if (it == object_.end()) return nullptr;
        if (count_ < used_.size()) used_[count_++] = key;
        return &*it;
    }
    // A missing key returns false and leaves `out` as it was, so callers can preset a default; a
    // key of the wrong kind throws.
    template <class T>
    bool Get(std::string_view key, T& out);
    // Call it after the last key has been read, since keys not yet asked for count as unknown. The
    // error names the first such key in file order, which ordered_json keeps.
    void Finish() const {
        if (count_ == object_.size()) return;  // keys of an object are distinct: every one was read
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            bool used = false;
            for (std::size_t i = 0; i < count_ && !used; ++i) used = used_[i] == it.key();
            if (!used) throw Bad{"unknown key '" + it.key() + "'" + Suffix()};
        }
    }
    // An empty kind stands for the view itself. Suffix then adds nothing, because the view's path
    // is put in front of the message anyway.
    std::string Where() const {
        if (kind_.empty()) return "the view";
        return name_.empty() ? std::string(kind_) : std::string(kind_) + " '" + std::string(name_) + "'";
    }
    std::string Suffix() const { return kind_.empty() ? std::string() : " in " + Where(); }
    // Does not return, so callers go on to use the checked value, or dereference the checked
    // pointer, without an else.
    [[noreturn]] void Fail(std::string_view key, std::string_view need) const {
        throw Bad{"key '" + std::string(key) + "'" + Suffix() + " must be " + std::string(need)};
    }

private:
    const Json& object_;
    std::string_view kind_;
    std::string_view name_;
    // More keys than any object kind knows are unknown anyway.
    std::array<std::string_view, 32> used_{};
    std::size_t count_ = 0;
};

template <>
bool Reader::Get<bool>(std::string_view key, bool& out) {
    const Json* v = Raw(key);
    if (!v) return false;
    if (!v->is_boolean()) Fail(key, "true or false");
    out = v->get<bool>();
    return true;
}

template <>
bool Reader::Get<float>(std::string_view key, float& out) {
    const Json* v = Raw(key);
    if (!v) return false;
    if (!v->is_number()) Fail(key, "a number");
    out = v->get<float>();
    // A number can be valid JSON and still be too large for a float: 1e39 fits a double, but the
    // largest float is about 3.4e38.
    if (!std::isfinite(out)) Fail(key, "a finite number");
    return true;
}

template <>
bool Reader::Get<int>(std::string_view key, int& out) {
    const Json* v = Raw(key);
    if (!v) return false;
    // The parser stores 3.0 as a floating-point number, so it is refused here although its value
    // is whole.
    if (!v->is_number_integer()) Fail(key, "a whole number");
    const auto n = v->get<long long>();
    // The bounds are symmetric, so -2147483648 is refused although an int can hold it.
    if (n < -2147483647LL || n > 2147483647LL) Fail(key, "a whole number in range");
    out = static_cast<int>(n);
    return true;
}

template <>
bool Reader::Get<std::string>(std::string_view key, std::string& out) {
    const Json* v = Raw(key);
    if (!v) return false;
    if (!v->is_string()) Fail(key, "a string");
    out = v->get<std::string>();
    return true;
}

// `out` needs room for maxCount numbers. Entries beyond the array's length keep what the caller
// put there, which is how defaults are filled in; on false some entries may already be
// overwritten.
bool NumberArray(const Json& v, std::size_t minCount, std::size_t maxCount, float* out) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

template <>
bool Reader::Get<Vec2>(std::string_view key, Vec2& out) {
    const Json* v = Raw(key);
    if (!v) return false;
    float f[2];
    if (!NumberArray(*v, 2, 2, f)) Fail(key, "an array of two numbers");
    out = {f[0], f[1]};
    return true;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

template <>
bool Reader::Get<Color>(std::string_view key, Color& out) {
    const Json* v = Raw(key);
    if (!v) return false;
    const char* need = "\"#RRGGBB\", \"#RRGGBBAA\" or an array of 3 or 4 numbers from 0 to 1";
    if (v->is_string()) {
        const std::string s = v->get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Fail(key, need);
        float ch[4] = {1, 1, 1, 1};
        // Each round turns two digits into one channel: "#FF8000" gives 255/255 = 1, 128/255 =
        // about 0.5 and 0. With 7 characters the loop ends after three rounds and alpha keeps its
        // preset 1.
        for (std::size_t i = 0; 1 + i * 2 < s.size(); ++i) {
            const int hi = Hex(s[1 + i * 2]), lo = Hex(s[2 + i * 2]);
            if (hi < 0 || lo < 0) Fail(key, need);
            ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    float f[4] = {1, 1, 1, 1};
    if (!NumberArray(*v, 3, 4, f)) Fail(key, need);
    // With three numbers the fourth entry is still the preset 1, which passes this check and makes
    // the colour opaque.
    for (float c : f)
        if (c < 0 || c > 1) Fail(key, need);
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

// Names must match exactly, case included. A missing key returns false with `out` untouched; an
// unknown name throws with the permitted ones listed, such as: must be one of "bool", "int".
template <class E, std::size_t N>
bool GetEnum(Reader& r, std::string_view key, const std::pair<std::string_view, E> (&names)[N], E& out) {
    std::string s;
    if (!r.Get(key, s)) return false;
    for (const auto& [name, value] : names)
        if (name == s) {
            out = value;
            return true;
        }
    std::string need = "one of";
    for (std::size_t i = 0; i < N; ++i) need += std::string(i ? ", " : " ") + "\"" + std::string(names[i].first) + "\"";
    r.Fail(key, need);
}

constexpr std::pair<std::string_view, TextAnchor> kAnchors[] = {
    {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};
constexpr std::pair<std::string_view, ImageType> kImageTypes[] = {
    {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}};
constexpr std::pair<std::string_view, FillMethod> kFillMethods[] = {
    {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial90", FillMethod::Radial90},
    {"Radial180", FillMethod::Radial180},   {"Radial360", FillMethod::Radial360}};
constexpr std::pair<std::string_view, TrackProperty> kProperties[] = {
    {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
    {"rotation", TrackProperty::Rotation}, {"alpha", TrackProperty::Alpha},
    {"active", TrackProperty::Active},     {"fill", TrackProperty::FillAmount},
    {"size", TrackProperty::Size}};
constexpr std::pair<std::string_view, Easing> kEasings[] = {
    {"linear", Easing::Linear}, {"easeIn", Easing::EaseIn}, {"easeOut", Easing::EaseOut},
    {"easeInOut", Easing::EaseInOut}, {"step", Easing::Step}};
// The operators are read as strings, so "true" and "false" need their quotes in a template; a bare
// JSON true is refused.
constexpr std::pair<std::string_view, ConditionOp> kOps[] = {
    {"true", ConditionOp::IsTrue}, {"false", ConditionOp::IsFalse}, {"==", ConditionOp::Equals},
    {"!=", ConditionOp::NotEquals}, {">", ConditionOp::Greater},  {"<", ConditionOp::Less}};
constexpr std::pair<std::string_view, ParameterType> kParamTypes[] = {{"bool", ParameterType::Bool},
                                                                       {"int", ParameterType::Int}};

// The material is filled in a local object and handed over once it has been read whole. Names
// inside "floats" and "vectors" are free, so they are not checked against a list as other keys
// are.
void ReadMaterial(Reader& r, Graphic& g) {
    const Json* m = r.Raw("material");
    if (!m) return;
    Reader mr(*m, "material");
    Material mat;
    std::string shader;
    if (mr.Get("shader", shader)) mat.SetShader(shader);
    if (const Json* floats = mr.Raw("floats")) {
        if (!floats->is_object()) mr.Fail("floats", "an object of numbers");
        for (auto it = floats->begin(); it != floats->end(); ++it) {
            if (!it->is_number()) mr.Fail("floats", "an object of numbers");
            mat.SetFloat(it.key(), it->get<float>());
        }
    }
    if (const Json* vectors = mr.Raw("vectors")) {
        if (!vectors->is_object()) mr.Fail("vectors", "an object of number arrays");
        for (auto it = vectors->begin(); it != vectors->end(); ++it) {
            // Missing components become 0: an array [3, 4] is stored as (3, 4, 0, 0).
            float f[4] = {0, 0, 0, 0};
            if (!NumberArray(*it, 1, 4, f)) mr.Fail("vectors", "an object of arrays of one to four numbers");
            mat.SetVector(it.key(), {f[0], f[1], f[2], f[3]});
        }
    }
    mr.Finish();
    g.SetMaterial(std::move(mat));
}

void ReadGraphic(Reader& r, Graphic& g) {
    Color c;
    if (r.Get("color", c)) g.SetColor(c);
    bool b;
    if (r.Get("raycastTarget", b)) g.SetRaycastTarget(b);
    ReadMaterial(r, g);
}

// A path below `view` that must name a view.
void CheckPath(Reader& r, std::string_view key, const View& view, const std::string& path) {
    // The view has to exist already when this runs, which is why Node builds the children before
    // it reads the components.
    if (!view.Find(path)) throw Bad{"key '" + std::string(key) + "'" + r.Suffix() + ": no view at '" + path + "'"};
}

// Returns the component unattached; `view` serves to check paths, and a scroll view may add a mask
// below it. Built-in types fall through to Finish at the end, while registered types return early
// because this Reader does not know their keys.
std::unique_ptr<Component> ReadComponent(const Json& desc, View& view) {
    if (!desc.is_object()) throw Bad{"a component must be an object"};
    auto typeIt = desc.find("type");
    if (typeIt == desc.end() || !typeIt->is_string()) throw Bad{"a component has no \"type\" string"};
    const std::string type = typeIt->get<std::string>();
    Reader r(desc, "component", type);
    // Marks the key as read; without this Finish would refuse "type" as unknown.
    r.Raw("type");
    bool enabled = true;
    r.Get("enabled", enabled);
    std::unique_ptr<Component> out;

    if (type == "Image") {
        auto c = std::make_unique<Image>();
        ReadGraphic(r, *c);
        std::string sheet, sprite;
        r.Get("sheet", sheet);
        r.Get("sprite", sprite);
        // A sheet without a sprite is accepted, but a sprite cannot be looked up without its
        // sheet.
        if (!sprite.empty() && sheet.empty()) throw Bad{"key 'sprite'" + r.Suffix() + " needs a 'sheet'"};
        c->SetSprite(sheet, sprite);
        ImageType it;
        if (GetEnum(r, "imageType", kImageTypes, it)) c->SetType(it);
        FillMethod fm;
        if (GetEnum(r, "fillMethod", kFillMethods, fm)) c->SetFillMethod(fm);
        int origin;
        if (r.Get("fillOrigin", origin)) {
            if (origin < 0 || origin > 3) r.Fail("fillOrigin", "0, 1, 2 or 3");
            c->SetFillOrigin(origin);
        }
        float f;
        if (r.Get("fillAmount", f)) {
            if (f < 0 || f > 1) r.Fail("fillAmount", "a number from 0 to 1");
            c->SetFillAmount(f);
        }
        bool b;
        if (r.Get("fillClockwise", b)) c->SetFillClockwise(b);
        if (r.Get("preserveAspect", b)) c->SetPreserveAspect(b);
        out = std::move(c);
    } else if (type == "Text") {
        auto c = std::make_unique<Text>();
        ReadGraphic(r, *c);
        std::string s;
        if (r.Get("text", s)) c->SetText(s);
        float f;
        if (r.Get("fontSize", f)) {
            if (f <= 0) r.Fail("fontSize", "a positive number");
            c->SetFontSize(f);
        }
        if (r.Get("lineSpacing", f)) c->SetLineSpacing(f);
        TextAnchor a;
        if (GetEnum(r, "alignment", kAnchors, a)) c->SetAlignment(a);
        bool b;
        if (r.Get("wrap", b)) c->SetWrap(b);
        if (r.Get("bold", b)) c->SetBold(b);
        if (r.Get("richText", b)) c->SetRichText(b);
        if (r.Get("bestFit", b)) c->SetBestFit(b);
        if (r.Get("overflowWrap", b)) c->SetOverflowWrap(b);
        if (r.Get("minFontSize", f)) {
            if (f <= 0) r.Fail("minFontSize", "a positive number");
            c->SetMinFontSize(f);
        }
        out = std::move(c);
    } else if (type == "Button") {
        auto c = std::make_unique<Button>();
        bool b;
        if (r.Get("interactable", b)) c->SetInteractable(b);
        out = std::move(c);
    } else if (type == "FadingGroup") {
        auto c = std::make_unique<FadingGroup>();
        float f;
        if (r.Get("alpha", f)) {
            if (f < 0 || f > 1) r.Fail("alpha", "a number from 0 to 1");
            c->SetAlpha(f);
        }
        bool b;
        if (r.Get("blocksRaycasts", b)) c->SetBlocksRaycasts(b);
        if (r.Get("interactable", b)) c->SetInteractable(b);
        out = std::move(c);
    } else if (type == "RectMask") {
        out = std::make_unique<RectMask>();
    } else if (type == "Slider") {
        auto c = std::make_unique<Slider>();
        float lo = 0, hi = 1, value = 0;
        r.Get("min", lo);
        r.Get("max", hi);
        // Compared with the defaults filled in: a "min" of 5 without a "max" fails, since the
        // maximum is then 1. Equal bounds pass.
        if (hi < lo) throw Bad{"key 'max'" + r.Suffix() + " is below 'min'"};
        bool b;
        if (r.Get("wholeNumbers", b)) c->SetWholeNumbers(b);
        // The range and the whole-number setting go in before the value, so the value is set
        // against the final limits and not against the default 0 to 1.
        c->SetRange(lo, hi);
        if (r.Get("value", value)) c->SetValueWithoutNotify(value);
        if (r.Get("interactable", b)) c->SetInteractable(b);
        std::string fill;
        if (r.Get("fill", fill)) {
            CheckPath(r, "fill", view, fill);
            c->SetFillPath(fill);
        }
        out = std::move(c);
    } else if (type == "TextInput") {
        auto c = std::make_unique<TextInput>();
        int limit;
        if (r.Get("characterLimit", limit)) {
            if (limit < 0) r.Fail("characterLimit", "0 (no limit) or more");
            c->SetCharacterLimit(limit);
        }
        std::string s;
        if (r.Get("text", s)) c->SetText(s);
        bool b;
        if (r.Get("editable", b)) c->SetEditable(b);
        if (r.Get("textView", s)) {
            CheckPath(r, "textView", view, s);
            c->SetTextPath(s);
        }
        if (r.Get("placeholder", s)) {
            CheckPath(r, "placeholder", view, s);
            c->SetPlaceholderPath(s);
        }
        out = std::move(c);
    } else if (type == "Dropdown") {
        auto c = std::make_unique<Dropdown>();
        if (const Json* opts = r.Raw("options")) {
            if (!opts->is_array()) r.Fail("options", "an array of strings");
            std::vector<std::string> list;
            for (const auto& o : *opts) {
                if (!o.is_string()) r.Fail("options", "an array of strings");
                list.push_back(o.get<std::string>());
            }
            c->SetOptions(std::move(list));
        }
        int value;
        if (r.Get("value", value)) {
            // The options must be read before this. With three options 0 to 2 pass; 0 also passes
            // with no options, so an empty dropdown may state its value.
            if (value < 0 || (value > 0 && static_cast<std::size_t>(value) >= c->Options().size()))
                r.Fail("value", "the index of an option");
            c->SetValueWithoutNotify(value);
        }
        bool b;
        if (r.Get("interactable", b)) c->SetInteractable(b);
        std::string s;
        if (r.Get("caption", s)) {
            CheckPath(r, "caption", view, s);
            c->SetCaptionPath(s);
        }
        out = std::move(c);
    } else if (type == "ScrollView") {
        auto c = std::make_unique<ScrollView>();
        std::string s;
        if (r.Get("content", s)) c->SetContentPath(s);
        // Checked even when the key is missing: the default path "Content" must then name a view,
        // or the template is refused.
        CheckPath(r, "content", view, c->ContentPath());
        if (r.Get("viewport", s)) {
            CheckPath(r, "viewport", view, s);
            c->SetViewportPath(s);
        }
        bool b;
        if (r.Get("horizontal", b)) c->SetHorizontal(b);
        if (r.Get("vertical", b)) c->SetVertical(b);
        if (r.Get("clamped", b)) c->SetClamped(b);
        if (r.Get("clip", b) && b) {
            // An empty viewport path means the scroll view's own view, so the mask may go on the
            // view whose components are being read. The path was checked above if it was given,
            // and a mask already there is kept.
            View* viewport = view.Find(c->ViewportPath());
            if (!viewport->Get<RectMask>()) viewport->Add<RectMask>();
        }
        out = std::move(c);
    } else if (type == "HorizontalLayout" || type == "VerticalLayout") {
        std::unique_ptr<LayoutGroup> c;
        if (type == "HorizontalLayout")
            c = std::make_unique<HorizontalLayoutGroup>();
        else
            c = std::make_unique<VerticalLayoutGroup>();
        float f;
        if (r.Get("spacing", f)) c->SetSpacing(f);
        if (const Json* p = r.Raw("padding")) {
            Padding pad;
            // One number sets all four sides, so 8 gives 8 everywhere; in an object the sides left
            // out stay 0.
            if (p->is_number()) {
                const float all = p->get<float>();
                pad = {all, all, all, all};
            } else if (p->is_object()) {
                Reader pr(*p, "padding");
                pr.Get("left", pad.left);
                pr.Get("right", pad.right);
                pr.Get("top", pad.top);
                pr.Get("bottom", pad.bottom);
                pr.Finish();
            } else {
                r.Fail("padding", "a number or an object with left, right, top, bottom");
            }
            c->SetPadding(pad);
        }
        TextAnchor a;
        if (GetEnum(r, "childAlignment", kAnchors, a)) c->SetChildAlignment(a);
        bool b;
        if (r.Get("fitContent", b)) c->SetFitContent(b);
        if (r.Get("reverse", b)) c->SetReverse(b);
        out = std::move(c);
    } else if (type == "LayoutElement") {
        auto c = std::make_unique<LayoutElement>();
        bool b;
        if (r.Get("ignoreLayout", b)) c->SetIgnoreLayout(b);
        out = std::move(c);
    } else {
        auto it = Factories().find(type);
        if (it == Factories().end()) throw Bad{"unknown component type '" + type + "'"};
        // The factory gets a copy without the two keys handled here, so it sees just the settings
        // of its own type.
        nlohmann::json rest = desc;
        rest.erase("type");
        rest.erase("enabled");
        try {
            out = it->second(rest);
        } catch (const Bad&) {
            throw;
        } catch (const std::exception& e) {
            // Whatever standard exception the factory throws, such as a JSON type error, becomes a
            // reason with the component type in front, and Node adds the place.
            throw Bad{"component '" + type + "': " + e.what()};
        }
        // A factory may also report failure by returning null; without this check the next line
        // would dereference it.
        if (!out) throw Bad{"component '" + type + "' could not be made"};
        out->SetEnabled(enabled);
        return out;
    }
    // Has to stay after the branches, when each has asked for its keys.
    r.Finish();
    out->SetEnabled(enabled);
    return out;
}

// The form of the value depends on the track's property, so the caller must have read that first.
// True and false are stored as 1 and 0 in x; a single 0.5 becomes (0.5, 0.5) for scale and (0.5,
// 0) otherwise.
Keyframe ReadKey(const Json& desc, TrackProperty property) {
    Reader r(desc, "key");
    Keyframe k;
    if (!r.Get("time", k.time)) throw Bad{"a key has no 'time'"};
    const Json* v = r.Raw("value");
    if (!v) throw Bad{"a key has no 'value'"};
    if (v->is_boolean()) {
        if (property != TrackProperty::Active) r.Fail("value", "a number or two numbers (true/false is for \"active\")");
        k.value = {v->get<bool>() ? 1.0f : 0.0f, 0};
    } else if (v->is_number()) {
        const float x = v->get<float>();
        // A single number scales both axes alike.
        k.value = property == TrackProperty::Scale ? Vec2{x, x} : Vec2{x, 0};
    } else {
        float f[2];
        if (!NumberArray(*v, 2, 2, f)) r.Fail("value", "a number, two numbers or true/false");
        k.value = {f[0], f[1]};
    }
    GetEnum(r, "easing", kEasings, k.easing);
    r.Finish();
    return k;
}

// Reads parameters, states and transitions into one controller and returns it as const, so holders
// can share it without changing it. `view` is the animated view with its children already built,
// needed to check the track paths.
std::shared_ptr<const AnimatorController> ReadAnimator(const Json& desc, const View& view) {
    Reader r(desc, "animator");
    auto ctl = std::make_shared<AnimatorController>();
    r.Get("defaultState", ctl->defaultState);
    if (const Json* params = r.Raw("parameters")) {
        if (!params->is_array()) r.Fail("parameters", "an array");
        for (const auto& p : *params) {
            Reader pr(p, "parameter");
            Parameter param;
            if (!pr.Get("name", param.name)) throw Bad{"a parameter has no 'name'"};
            // The first Reader just fetches the name; this one carries it, so later errors can say
            // which parameter is wrong. It has its own record of keys, hence the second read of
            // "name".
            Reader named(p, "parameter", param.name);
            named.Raw("name");
            // Read before the default, whose permitted form depends on it: a bool takes true or
            // false, an int a whole number.
            GetEnum(named, "type", kParamTypes, param.type);
            if (const Json* d = named.Raw("default")) {
                if (param.type == ParameterType::Bool && d->is_boolean())
                    param.defaultValue = d->get<bool>() ? 1 : 0;
                else if (param.type == ParameterType::Int && d->is_number_integer())
                    param.defaultValue = d->get<int>();
                else
                    named.Fail("default", param.type == ParameterType::Bool ? "true or false" : "a whole number");
            }
            named.Finish();
            // Moved after Finish, because `named` holds a view of param.name for its messages.
            ctl->parameters.push_back(std::move(param));
        }
    }
    const Json* states = r.Raw("states");
    if (!states || !states->is_array() || states->empty()) r.Fail("states", "an array of at least one state");
    for (const auto& s : *states) {
        AnimationState st;
        {
            // Reads the name and is then dropped, so that the Reader below can name the state in
            // its errors.
            Reader probe(s, "state");
            if (!probe.Get("name", st.name)) throw Bad{"a state has no 'name'"};
        }
        Reader sr(s, "state", st.name);
        sr.Raw("name");
        sr.Get("duration", st.duration);
        // The duration must be known before the events, which are checked against it further down.
        if (st.duration < 0) sr.Fail("duration", "0 or more");
        sr.Get("loop", st.loop);
        if (const Json* tracks = sr.Raw("tracks")) {
            if (!tracks->is_array()) sr.Fail("tracks", "an array");
            for (const auto& t : *tracks) {
                Reader tr(t, "a track of state", st.name);
                Track track;
                tr.Get("path", track.path);
                if (!GetEnum(tr, "property", kProperties, track.property))
                    throw Bad{"a track of state '" + st.name + "' has no 'property'"};
                // Paths are resolved now, so a mistyped one is reported with its state when the
                // template is read.
                if (!view.Find(track.path))
                    throw Bad{"state '" + st.name + "': track path '" + track.path + "' names no view"};
                const Json* keys = tr.Raw("keys");
                if (!keys || !keys->is_array() || keys->empty()) tr.Fail("keys", "an array of at least one key");
                for (const auto& k : *keys) track.keys.push_back(ReadKey(k, track.property));
                tr.Finish();
                st.tracks.push_back(std::move(track));
            }
        }
        if (const Json* events = sr.Raw("events")) {
            if (!events->is_array()) sr.Fail("events", "an array");
            for (const auto& e : *events) {
                Reader er(e, "an event of state", st.name);
                AnimationEvent ev;
                if (!er.Get("time", ev.time)) throw Bad{"an event of state '" + st.name + "' has no 'time'"};
                if (!er.Get("function", ev.function)) throw Bad{"an event of state '" + st.name + "' has no 'function'"};
                er.Finish();
                // Both ends are allowed: in a state of duration 2, events at 0 and at 2 pass and
                // one at 2.1 is refused.
                if (ev.time < 0 || ev.time > st.duration)
                    throw Bad{"state '" + st.name + "': event '" + ev.function + "' lies outside the state's duration"};
                st.events.push_back(std::move(ev));
            }
        }
        sr.Finish();
        // `sr` and the track and event Readers hold views of st.name, so the state may be moved
        // only when they are done.
        ctl->states.push_back(std::move(st));
    }
    if (const Json* transitions = r.Raw("transitions")) {
        if (!transitions->is_array()) r.Fail("transitions", "an array");
        for (const auto& t : *transitions) {
            Reader tr(t, "transition");
            Transition tn;
            tr.Get("from", tn.from);
            if (!tr.Get("to", tn.to)) throw Bad{"a transition has no 'to'"};
            // The flag tells an exit time of 0 apart from none at all.
            if (tr.Get("exitTime", tn.exitTime)) tn.hasExitTime = true;
            if (const Json* conds = tr.Raw("conditions")) {
                if (!conds->is_array()) tr.Fail("conditions", "an array");
                for (const auto& c : *conds) {
                    Reader cr(c, "condition");
                    Condition cond;
                    if (!cr.Get("parameter", cond.parameter)) throw Bad{"a condition has no 'parameter'"};
                    if (!GetEnum(cr, "op", kOps, cond.op)) throw Bad{"a condition has no 'op'"};
                    cr.Get("value", cond.threshold);
                    cr.Finish();
                    tn.conditions.push_back(std::move(cond));
                }
            }
            tr.Finish();
            ctl->transitions.push_back(std::move(tn));
        }
    }
    r.Finish();
    // Runs once everything is in place; an empty string means the controller is ready, any other
    // text refuses the template.
    if (std::string error = ctl->Prepare(); !error.empty()) throw Bad{"animator: " + error};
    return ctl;
}

// Settings are applied in the order written here, whatever their order in the file, so a later one
// builds on or replaces the earlier: stretch, anchors, pivot, size, position, offsets. Keys left
// out change nothing, which lets an include adjust just part of the included root's rectangle.
void ReadRect(const Json& desc, View& v) {
    Reader r(desc, "rect");
    bool stretch = false;
    Vec2 p;
    if (r.Get("stretch", stretch) && stretch) v.StretchToParent();
    if (r.Get("anchor", p)) v.SetAnchor(p);
    // Starts from the current anchors, after "stretch" and "anchor" have been applied, so giving
    // one corner keeps the other.
    Vec2 mn = v.AnchorMin(), mx = v.AnchorMax();
    // Both reads must run. Joined directly with ||, the second would be skipped when the first
    // succeeds, and Finish would then refuse "anchorMax".
    const bool hasMin = r.Get("anchorMin", mn), hasMax = r.Get("anchorMax", mx);
    if (hasMin || hasMax) v.SetAnchors(mn, mx);
    if (r.Get("pivot", p)) v.SetPivot(p);
    if (r.Get("size", p)) v.SetSizeDelta(p);
    if (r.Get("position", p)) v.SetAnchoredPosition(p);
    if (r.Get("offsetMin", p)) v.SetOffsetMin(p);
    if (r.Get("offsetMax", p)) v.SetOffsetMax(p);
    if (const Json* s = r.Raw("scale")) {
        float f[2];
        if (s->is_number())
            v.SetLocalScale({s->get<float>(), s->get<float>()});
        else if (NumberArray(*s, 2, 2, f))
            v.SetLocalScale({f[0], f[1]});
        else
            r.Fail("scale", "a number or two numbers");
    }
    float rot;
    if (r.Get("rotation", rot)) v.SetRotation(rot);
    r.Finish();
}

class Parser {
public:
    explicit Parser(std::string file) : file_(std::move(file)) {}

    // Builds one view and, by recursion, its subtree. The order matters: children come before
    // components and the animator, because those check paths against the finished subtree.
    std::unique_ptr<View> Node(const Json& desc, const std::string& parentPath,
                               const std::function<std::unique_ptr<View>(std::string_view)>& include) {
        // The name is taken before the try block and without a Reader, so that errors have a path
        // even when the rest is malformed; a desc that is no object is reported as "View".
        std::string name = "View";
        if (desc.is_object())
            if (auto it = desc.find("name"); it != desc.end() && it->is_string()) name = it->get<std::string>();
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        try {
            Reader r(desc, "");
            std::unique_ptr<View> v;
            std::string included;
            if (r.Get("include", included)) {
                // The included tree's root becomes this node: the keys that follow change that
                // root, and children listed here are added to those it already has.
                v = include(included);
            } else {
                v = std::make_unique<View>(name);
            }
            std::string given;
            // Without the key an included root keeps its own name. A name that is not a string,
            // passed over above, is refused here.
            if (r.Get("name", given)) v->SetName(given);
            if (const Json* rect = r.Raw("rect")) ReadRect(*rect, *v);
            if (const Json* children = r.Raw("children")) {
                if (!children->is_array()) r.Fail("children", "an array");
                // An error in a child arrives as a TemplateError, which the handlers below do not
                // catch, so the message keeps the path of the innermost view.
                for (const auto& c : *children) v->AddChild(Node(c, path, include));
            }
            if (const Json* comps = r.Raw("components")) {
                if (!comps->is_array()) r.Fail("components", "an array");
                for (const auto& c : *comps) v->Attach(ReadComponent(c, *v));
            }
            if (const Json* anim = r.Raw("animator")) v->Add<Animator>(ReadAnimator(*anim, *v));
            bool active = true;
            // Last, so the subtree is complete before it learns it is hidden.
            if (r.Get("active", active)) v->SetActive(active);
            r.Finish();
            return v;
        } catch (const Bad& bad) {
            // The result reads like "Menu.json: Menu/Title: unknown key 'colour' in component
            // 'Text'".
            throw TemplateError(file_ + ": " + path + ": " + bad.what);
        } catch (const nlohmann::json::exception& e) {
            throw TemplateError(file_ + ": " + path + ": " + e.what());
        }
    }

private:
    std::string file_;
};

std::string FileOf(std::string_view path) { return std::string(path) + ".json"; }

// The resource paths being parsed, outermost first: an include of one of them is a loop.
std::vector<std::string>& IncludeStack() {
    // Shared by nested parses: an include starts a new ParseWith, and a local list there would not
    // show the templates further out.
    static std::vector<std::string> stack;
    return stack;
}

std::unique_ptr<View> ParseWith(TemplateLibrary& library, std::string_view text, std::string_view path) {
    const std::string file = FileOf(path);
    // Checked on the raw text before any parsing, because Node calls itself for nested children
    // and each level takes more of the call stack.
    if (!JsonNestingWithin(text))
        throw TemplateError(file + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    // The last argument turns exceptions off, so malformed text gives a discarded value that is
    // tested next.
    Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) throw TemplateError(file + ": not valid JSON");
    if (!doc.is_object()) throw TemplateError(file + ": the template must be a JSON object");
    auto& stack = IncludeStack();
    stack.emplace_back(path);
    // Takes the path off on every way out, exceptions included; a path left behind would make a
    // later include of that template look like a loop.
    struct Pop {
        std::vector<std::string>& s;
        ~Pop() { s.pop_back(); }
    } pop{stack};
    Parser parser(file);
    auto include = [&](std::string_view other) -> std::unique_ptr<View> {
        // If A includes B and B includes A, the stack holds A and B when A is asked for again, and
        // the match stops the recursion. Paths are compared as plain strings.
        for (const auto& p : stack)
            if (p == other) throw Bad{"include of '" + std::string(other) + "' loops back to itself"};
        try {
            // Goes through the same library, so the included template is cached as well and each
            // include gets a clone of its own.
            return library.Instantiate(other);
        } catch (const TemplateError& e) {
            // Turned back into a Bad so that the including node adds its own file and path, giving
            // a chain from the outer template to the inner one.
            throw Bad{std::string("include failed: ") + e.what()};
        }
    };
    return parser.Node(doc, "", include);
}

}  // namespace

TemplateLibrary& TemplateLibrary::Shared() {
    static TemplateLibrary library;
    return library;
}

// Registering a type again replaces its factory. ReadComponent tries the built-in names first, so
// a factory registered as "Image" is not reached.
void TemplateLibrary::RegisterComponent(std::string type, ComponentFactory factory) {
    Factories()[std::move(type)] = std::move(factory);
}

// The result goes to the caller without being cached, though templates it includes are cached in
// the shared library. `path` serves for error messages and for finding include loops.
std::unique_ptr<View> TemplateLibrary::Parse(std::string_view text, std::string_view path) {
    return ParseWith(Shared(), text, path);
}

void TemplateLibrary::Preload(std::string_view path) {
    if (cache_.find(path) != cache_.end()) return;
    if (!Resources::Exists(path, ".json")) throw TemplateError(FileOf(path) + ": template not found");
    const std::string text = Resources::LoadText(path);
    // An entry is added only after a complete parse, so a template that fails leaves none and is
    // read again on the next call.
    cache_.emplace(std::string(path), ParseWith(*this, text, path));
}

bool TemplateLibrary::IsLoaded(std::string_view path) const { return cache_.find(path) != cache_.end(); }

std::unique_ptr<View> TemplateLibrary::Instantiate(std::string_view path) {
    Preload(path);
    // Preload has either put the entry there or thrown, so the lookup needs no check. Callers get
    // a clone and cannot alter the cached tree through it.
    return cache_.find(path)->second->Clone();
}

View& TemplateLibrary::Instantiate(std::string_view path, View& parent) {
    View& tree = parent.AddChild(Instantiate(path));
    // Listeners run once the tree hangs below its parent. They are called straight from the member
    // list, so a listener must not add or remove instance listeners during the call. Included
    // templates are not announced separately.
    for (const auto& [id, listener] : instanceListeners_) listener(tree);
    return tree;
}

View& TemplateLibrary::InstantiateHidden(std::string_view path, View& parent) {
    std::unique_ptr<View> built = Instantiate(path);
    // Hidden before it joins the parent, so the tree is at no moment active there; listeners are
    // told of it just the same.
    built->SetActive(false);
    View& tree = parent.AddChild(std::move(built));
    for (const auto& [id, listener] : instanceListeners_) listener(tree);
    return tree;
}

// Loads nothing itself: the path and the parent go to the registered listeners, and without any
// the request has no effect.
void TemplateLibrary::RequestWarm(std::string_view path, View& parent) {
    for (const auto& [id, listener] : warmListeners_) listener(path, parent);
}

std::uint64_t TemplateLibrary::AddWarmListener(WarmListener listener) {
    // Both kinds of listener draw from one counter, so an id from one list matches nothing in the
    // other, and removing an unknown id does nothing.
    const std::uint64_t id = nextListenerId_++;
    warmListeners_.emplace_back(id, std::move(listener));
    return id;
}

void TemplateLibrary::RemoveWarmListener(std::uint64_t id) {
    std::erase_if(warmListeners_, [id](const auto& entry) { return entry.first == id; });
}

std::uint64_t TemplateLibrary::AddInstanceListener(InstanceListener listener) {
    const std::uint64_t id = nextListenerId_++;
    instanceListeners_.emplace_back(id, std::move(listener));
    return id;
}

void TemplateLibrary::RemoveInstanceListener(std::uint64_t id) {
    std::erase_if(instanceListeners_, [id](const auto& entry) { return entry.first == id; });
}

// The next use of a path reads it again. Trees already handed out belong to their holders and
// stay, as do the listeners and the registered factories.
void TemplateLibrary::Clear() { cache_.clear(); }

}  // namespace engine::ui
