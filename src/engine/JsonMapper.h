#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/DateTime.h"
#include "engine/JsonDepth.h"
#include "engine/JsonFields.h"


namespace engine {

// Keys keep the order in which a record declares its fields.
using Json = nlohmann::ordered_json;

// A value that does not fit its field; the message names the field path.
class JsonMapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes a record's fields by name, in declaration order, and reads them back.
// A record opts in with a member `template <class V> void VisitFields(V& visitor)` that calls
// VX_JSON_FIELD(field) for each public field. Missing keys leave a field at its current (zero) value.
class JsonMapper {
public:
    template <class T>
    static Json ToJson(const T& value) {
        Json out;
        Write(out, value);
        return out;
    }
    template <class T>
    static std::string Serialize(const T& value) {
        return ToJson(value).dump();
    }
    // Fills `value` from `json`; throws JsonMapError on a wrong-typed value. `json` may also be a plain
    // nlohmann::json, whose objects find keys in logarithmic time: text from outside the game (a web reply)
    // is parsed into one, since filling an ordered object with many keys takes quadratic time.
    template <class T, class J = Json>
    static void FromJson(const J& json, T& value) {
        Read(json, value, "$");
    }
    // Parses text and fills `value`; throws JsonMapError on bad JSON or a wrong-typed value.
    template <class T>
    static void Deserialize(std::string_view text, T& value) {
        if (!JsonNestingWithin(text))
            throw JsonMapError("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        Json json = Json::parse(text.begin(), text.end(), nullptr, false);
        if (json.is_discarded()) throw JsonMapError("not valid JSON text");
        FromJson(json, value);
    }

    // Fills `value` from `json` one field at a time: a field whose value does not fit its type takes the
    // value it has in `defaults`, an integer beyond its type's range is clamped, and `repairs` gets one line
    // per repair naming the field's path. Fields inside nested records and records in arrays are repaired
    // one by one too; any other array that does not fit is replaced whole. Missing keys leave a field as it
    // is, as FromJson does. Throws JsonMapError only when `json` is not an object.
    template <class T>
    static void FromJsonRepairing(const Json& json, T& value, const T& defaults, std::vector<std::string>& repairs) {
        if (!json.is_object()) Fail("$", "an object", json);
        RepairRecord(json, value, defaults, "$", repairs);
    }

    // The keys of `json` (and of the objects nested in it under known fields) that `T` has no field for,
    // in their order: what a newer version of the game stored. Empty when there are none.
    template <class T>
    static Json UnknownKeys(const Json& json) {
        Json out = Json::object();
        if (json.is_object()) CollectUnknown<T>(json, out);
        return out;
    }
    // Adds keys kept by UnknownKeys back into a record's JSON, nested objects included; a key the record
    // itself writes wins.
    static void MergeUnknownKeys(Json& out, const Json& unknown) {
        if (!out.is_object() || !unknown.is_object()) return;
        for (const auto& [key, value] : unknown.items()) {
            auto it = out.find(key);
            if (it == out.end()) out[key] = value;
            else if (it->is_object() && value.is_object()) MergeUnknownKeys(*it, value);
        }
    }

private:
    template <class T, class = void>
    struct IsRecord : std::false_type {};
    template <class T>
    struct IsRecord<T, std::void_t<decltype(std::declval<T&>().VisitFields(std::declval<int&>()))>>
        : std::true_type {};
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T>
    struct IsRecordVector : std::false_type {};
    template <class T, class A>
    struct IsRecordVector<std::vector<T, A>> : IsRecord<T> {};
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};
    template <class T>
    struct IsArray : std::false_type {};
    template <class T, std::size_t N>
    struct IsArray<std::array<T, N>> : std::true_type {};

    struct Writer {
        Json& out;
        template <class F>
        void operator()(const char* name, const F& field) {
            Write(out[name], field);
        }
    };
    template <class J>
    struct Reader {
        const J& in;
        const std::string& path;
        template <class F>
        void operator()(const char* name, F& field) {
            auto it = in.find(name);
            if (it == in.end()) return;
            Read(*it, field, path + "." + name);
        }
    };

    // Collects the addresses of a record's fields in declaration order.
    struct FieldAddresses {
        std::vector<const void*> fields;
        template <class F>
        void operator()(const char*, const F& field) {
            fields.push_back(&field);
        }
    };
    // Reads each field of a record leniently, taking the repair value from the same field of `defaults`.
    struct RepairingReader {
        const Json& in;
        const std::string& path;
        const std::vector<const void*>& defaults;
        std::vector<std::string>& repairs;
        std::size_t index = 0;
        template <class F>
        void operator()(const char* name, F& field) {
            const F& fallback = *static_cast<const F*>(defaults[index++]);
            auto it = in.find(name);
            if (it == in.end()) return;
            RepairValue(*it, field, fallback, path + "." + name, repairs);
        }
    };
    // Lists the unknown keys of an object, descending into the objects of known record fields.
    template <class T>
    struct UnknownCollector {
        const Json& in;
        Json& out;
        std::vector<std::string> known;
        template <class F>
        void operator()(const char* name, F&) {
            known.emplace_back(name);
            if constexpr (IsRecord<F>::value) {
                auto it = in.find(name);
                if (it == in.end() || !it->is_object()) return;
                Json nested = Json::object();
                CollectUnknown<F>(*it, nested);
                if (!nested.empty()) out[name] = std::move(nested);
            }
        }
    };

    template <class T>
    static void CollectUnknown(const Json& in, Json& out) {
        T probe{};
        UnknownCollector<T> collector{in, out, {}};
        probe.VisitFields(collector);
        for (const auto& [key, value] : in.items())
            if (std::find(collector.known.begin(), collector.known.end(), key) == collector.known.end()) out[key] = value;
    }

    template <class T>
    static void RepairRecord(const Json& in, T& value, const T& defaults, const std::string& path,
                             std::vector<std::string>& repairs) {
        FieldAddresses addresses;
        const_cast<T&>(defaults).VisitFields(addresses);  // only takes addresses
        RepairingReader reader{in, path, addresses.fields, repairs};
        value.VisitFields(reader);
    }

    template <class T>
    static void RepairValue(const Json& in, T& value, const T& defaults, const std::string& path,
                            std::vector<std::string>& repairs) {
        if constexpr (IsRecord<T>::value) {
            if (in.is_null()) return;
            if (!in.is_object()) {
                repairs.push_back("field " + path + ": expected an object, found " + in.type_name() + "; reset");
                value = defaults;
                return;
            }
            RepairRecord(in, value, defaults, path, repairs);
        } else if constexpr (IsRecordVector<T>::value) {
            if (in.is_null()) {
                value.clear();
                return;
            }
            if (!in.is_array()) {
                repairs.push_back("field " + path + ": expected an array, found " + in.type_name() + "; reset");
                value = defaults;
                return;
            }
            T items(in.size());
            const typename T::value_type blank{};
            for (std::size_t i = 0; i < in.size(); ++i)
                RepairValue(in[i], items[i], blank, path + "[" + std::to_string(i) + "]", repairs);
            value = std::move(items);
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            if (in.is_number()) {
                const long double v = in.is_number_unsigned() ? static_cast<long double>(in.get<std::uint64_t>())
                                      : in.is_number_integer() ? static_cast<long double>(in.get<std::int64_t>())
                                                               : static_cast<long double>(in.get<double>());
                const long double lo = static_cast<long double>(std::numeric_limits<T>::min());
                const long double hi = static_cast<long double>(std::numeric_limits<T>::max());
                if (std::isfinite(v) && (v < lo || v > hi)) {
                    value = v < lo ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
                    repairs.push_back("field " + path + ": integer out of range; clamped to " + std::to_string(value));
                    return;
                }
            }
            RepairLeaf(in, value, defaults, path, repairs);
        } else {
            RepairLeaf(in, value, defaults, path, repairs);
        }
    }

    template <class T>
    static void RepairLeaf(const Json& in, T& value, const T& defaults, const std::string& path,
                           std::vector<std::string>& repairs) {
        try {
            T read = value;
            Read(in, read, path);
            value = std::move(read);
        } catch (const JsonMapError& e) {
            value = defaults;
            repairs.push_back(std::string(e.what()) + "; reset");
        }
    }

    template <class J>
    [[noreturn]] static void Fail(const std::string& path, const char* expected, const J& got) {
        throw JsonMapError("field " + path + ": expected " + expected + ", found " + got.type_name());
    }

    template <class T>
    static void Write(Json& out, const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            out = value;
        } else if constexpr (std::is_enum_v<T>) {
            out = static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>) {
            out = value;
        } else if constexpr (std::is_same_v<T, std::string>) {
            out = value;
        } else if constexpr (std::is_same_v<T, DateTime>) {
            out = value.ToInvariantString();
        } else if constexpr (IsOptional<T>::value) {
            if (value) Write(out, *value);
            else out = nullptr;
        } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
            out = Json::array();
            for (const auto& item : value) {
                Json element;
                Write(element, static_cast<typename T::value_type>(item));
                out.push_back(std::move(element));
            }
        } else {
            static_assert(IsRecord<T>::value, "type has no JSON mapping");
            out = Json::object();
            Writer writer{out};
            const_cast<T&>(value).VisitFields(writer);  // the writer only reads the fields
        }
    }

    template <class T, class J>
    static void Read(const J& in, T& value, const std::string& path) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!in.is_boolean()) Fail(path, "a boolean", in);
            value = in.template get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            Read(in, raw, path);
            value = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            value = ReadInteger<T>(in, path);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!in.is_number()) Fail(path, "a number", in);
            value = in.template get<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (in.is_null()) {
                value.clear();
                return;
            }
            if (!in.is_string()) Fail(path, "a string", in);
            value = in.template get<std::string>();
        } else if constexpr (std::is_same_v<T, DateTime>) {
            if (!in.is_string()) Fail(path, "a date-time text", in);
            const auto parsed = DateTime::ParseInvariant(in.template get_ref<const std::string&>());
            if (!parsed) throw JsonMapError("field " + path + ": not a date-time \"MM/dd/yyyy HH:mm:ss\"");
            value = *parsed;
        } else if constexpr (IsOptional<T>::value) {
            if (in.is_null()) {
                value.reset();
                return;
            }
            typename T::value_type inner{};
            Read(in, inner, path);
            value = std::move(inner);
        } else if constexpr (IsVector<T>::value) {
            if (in.is_null()) {
                value.clear();
                return;
            }
            if (!in.is_array()) Fail(path, "an array", in);
            T items;
            items.reserve(in.size());
            for (std::size_t i = 0; i < in.size(); ++i) {
                typename T::value_type item{};
                Read(in[i], item, path + "[" + std::to_string(i) + "]");
                items.push_back(std::move(item));
            }
            value = std::move(items);
        } else if constexpr (IsArray<T>::value) {
            if (in.is_null()) return;
            if (!in.is_array()) Fail(path, "an array", in);
            for (std::size_t i = 0; i < in.size() && i < value.size(); ++i)
                Read(in[i], value[i], path + "[" + std::to_string(i) + "]");
        } else {
            static_assert(IsRecord<T>::value, "type has no JSON mapping");
            if (in.is_null()) return;
            if (!in.is_object()) Fail(path, "an object", in);
            Reader<J> reader{in, path};
            value.VisitFields(reader);
        }
    }

    template <class T, class J>
    static T ReadInteger(const J& in, const std::string& path) {
        long double v = 0;
        if (in.is_number_integer()) {
            v = in.is_number_unsigned() ? static_cast<long double>(in.template get<std::uint64_t>())
                                        : static_cast<long double>(in.template get<std::int64_t>());
        } else if (in.is_number_float()) {
            v = in.template get<double>();
            if (std::trunc(v) != v) Fail(path, "a whole number", in);
        } else {
            Fail(path, "an integer", in);
        }
        if (v < static_cast<long double>(std::numeric_limits<T>::min()) ||
            v > static_cast<long double>(std::numeric_limits<T>::max()))
            throw JsonMapError("field " + path + ": integer out of range");
        return static_cast<T>(v);
    }
};

}  // namespace engine
