// Forced into every source of the web build: the browser toolchain's C++ library has std::from_chars and
// std::to_chars for integers only. These parse floating-point text with the same rules (no leading blanks or
// '+', the longest valid prefix, result_out_of_range past the type's range) through strtod in the "C" locale,
// and write the shortest general form that reads back to the same double.
#pragma once

#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

template <class F>
inline from_chars_result vx_float_from_chars(const char* first, const char* last, F& value) {
    if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r'))
        return {first, errc::invalid_argument};
    const std::string text(first, last);
    // strtod also reads hexadecimal floats ("0x1p3"); from_chars in general form does not.
    const char* digits = text.c_str() + (text[0] == '-' ? 1 : 0);
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = text[0] == '-' ? -F(0) : F(0);
        return {first + (digits - text.c_str()) + 1, errc()};
    }
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (parsed == HUGE_VAL || parsed == -HUGE_VAL)) return {stop, errc::result_out_of_range};
    if constexpr (sizeof(F) < sizeof(double)) {
        if (std::isfinite(parsed) && std::fabs(parsed) > 3.4028234663852886e38) return {stop, errc::result_out_of_range};
    }
    value = static_cast<F>(parsed);
    return {stop, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return vx_float_from_chars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return vx_float_from_chars(first, last, value);
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt) {
    char buffer[64];
    int n = 0;
    if (fmt == chars_format::general) {
        // The fewest significant digits that read back as the same value.
        for (int precision = 1; precision <= 17; ++precision) {
            n = std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
            if (!std::isfinite(value) || std::strtod(buffer, nullptr) == value) break;
        }
    } else {
        n = std::snprintf(buffer, sizeof buffer, fmt == chars_format::scientific ? "%e" : "%f", value);
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    std::memcpy(first, buffer, static_cast<std::size_t>(n));
    return {first + n, errc()};
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return to_chars(first, last, value, chars_format::general);
}

}  // namespace std
#endif
