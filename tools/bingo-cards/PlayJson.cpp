#include "PlayJson.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/EnumNames.h"

namespace bingo_cards {
namespace {
using Out_Module::Reward;

// Copies a string literal (without its terminating zero) and moves past it.
template <std::size_t N>
char* Put(char* p, const char (&text)[N]) {
    std::memcpy(p, text, N - 1);
    return p + N - 1;
}

char* PutNumber(char* p, int value) {
    // Card and ball numbers are 1 ... 75: two digits at most, from a table; anything else the long way.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    if (value >= 10 && value < 100) {
        std::memcpy(p, kPairs + 2 * value, 2);
        return p + 2;
    }
    if (value >= 0 && value < 10) {
        *p = static_cast<char>('0' + value);
        return p + 1;
    }
    return std::to_chars(p, p + 12, value).ptr;
}

// The end of a cell after its number, `, "reward": "<name>"}`, made once per reward kind.
struct CellTails {
    std::array<std::string, 64> text;
    std::size_t longest = 0;
    CellTails() {
        for (std::size_t i = 0; i < text.size(); ++i) {
            text[i] = ", \"reward\": \"" + engine::EnumName(static_cast<Reward>(i)) + "\"}";
            longest = std::max(longest, text[i].size());
        }
    }
};

const CellTails& Tails() {
    static const CellTails tails;
    return tails;
}

char* PutTail(char* p, Reward reward) {
    const auto index = static_cast<std::size_t>(reward);
    const std::string& tail = Tails().text[index < Tails().text.size() ? index : 0];
    std::memcpy(p, tail.data(), tail.size());
    return p + tail.size();
}

}  // namespace

void AppendPlayJson(std::string& out, const Out_Module::CardGenerationResult& play) {
    // Room for the longest line this play can make, filled through a pointer, then cut to what was written.
    constexpr std::size_t kNumber = 12;
    const std::size_t cells = play.cards.size() * Out_Module::Columns_Count * Out_Module::Columns_Count;
    const std::size_t bound = 32 + play.ballNums.size() * (kNumber + 2) + play.cards.size() * (4 + 5 * 4) +
                              cells * (12 + kNumber + Tails().longest);
    const std::size_t start = out.size();
    out.resize(start + bound);
    char* const begin = out.data();
    char* p = begin + start;
    p = Put(p, "{\"balls\": [");
    for (std::size_t i = 0; i < play.ballNums.size(); ++i) {
        if (i) p = Put(p, ", ");
        p = PutNumber(p, play.ballNums[i]);
    }
    p = Put(p, "], \"cards\": [");
    for (std::size_t c = 0; c < play.cards.size(); ++c) {
        p = c ? Put(p, ", [") : Put(p, "[");
        for (int x = 0; x < Out_Module::Columns_Count; ++x) {
            p = x ? Put(p, ", [") : Put(p, "[");
            for (int y = 0; y < Out_Module::Columns_Count; ++y) {
                const auto& cell = play.cards[c][static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
                p = y ? Put(p, ", {\"num\": ") : Put(p, "{\"num\": ");
                p = PutNumber(p, cell.num);
                // A reward outside the named ones (never generated) is written by its number.
                if (static_cast<std::size_t>(cell.reward) < Tails().text.size()) {
                    p = PutTail(p, cell.reward);
                } else {
                    p = Put(p, ", \"reward\": \"");
                    p = PutNumber(p, static_cast<int>(cell.reward));
                    p = Put(p, "\"}");
                }
            }
            *p++ = ']';
        }
        *p++ = ']';
    }
    p = Put(p, "]}\n");
    out.resize(static_cast<std::size_t>(p - begin));
}

void AppendErrorJson(std::string& out, std::string_view error) {
    out.append("{\"error\": \"");
    for (const char ch : error) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(ch);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out.append(escaped);
        } else {
            out.push_back(ch);
        }
    }
    out.append("\"}\n");
}

}  // namespace bingo_cards
