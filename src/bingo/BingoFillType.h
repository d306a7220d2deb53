#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/EnumNames.h"

namespace Out_Module {

// The kinds of bingo line; the generator takes them in this value order.
enum class BingoFillType : std::int32_t {
    Horizontal = 0,  // a row
    Vertical = 1,    // a column
    SlopeA = 2,      // the diagonal (0,0) ... (4,4)
    SlopeB = 3,      // the diagonal (0,4) ... (4,0)
    Corner = 4,      // the four corner cells
    Null = 5,        // no line
};

}  // namespace Out_Module

template <>
struct engine::EnumTable<Out_Module::BingoFillType> {
    static constexpr std::array<std::pair<Out_Module::BingoFillType, std::string_view>, 6> kEntries{{
        {Out_Module::BingoFillType::Horizontal, "Horizontal"},
        {Out_Module::BingoFillType::Vertical, "Vertical"},
        {Out_Module::BingoFillType::SlopeA, "SlopeA"},
        {Out_Module::BingoFillType::SlopeB, "SlopeB"},
        {Out_Module::BingoFillType::Corner, "Corner"},
        {Out_Module::BingoFillType::Null, "Null"},
    }};
};
