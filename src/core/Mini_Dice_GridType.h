/*
 * Defines the cell kinds of the dice board and the table that pairs each kind with its name. The
 * table specializes engine::EnumTable, so a new kind needs a line in both places.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/EnumNames.h"

namespace Out_Module {

// Kinds of cell on the dice board; the numbers are stored in the player record.
enum class Mini_Dice_GridType : std::int32_t {
    // MoveDicePlayerPosData writes this into used cells.
    Old = 0,
    Empty = 1,
    Cash = 2,
    Gold = 3,
    Slots = 4,
    Scratch = 5,
    Amazon = 6,
    Lottery = 7,
    Fragment = 8,
};

}  // namespace Out_Module

template <>
struct engine::EnumTable<Out_Module::Mini_Dice_GridType> {
    // The size must match the rows: a larger one leaves blank pairs with value 0 and no name.
    static constexpr std::array<std::pair<Out_Module::Mini_Dice_GridType, std::string_view>, 9> kEntries{{
        {Out_Module::Mini_Dice_GridType::Old, "Old"},
        {Out_Module::Mini_Dice_GridType::Empty, "Empty"},
        {Out_Module::Mini_Dice_GridType::Cash, "Cash"},
        {Out_Module::Mini_Dice_GridType::Gold, "Gold"},
        {Out_Module::Mini_Dice_GridType::Slots, "Slots"},
        {Out_Module::Mini_Dice_GridType::Scratch, "Scratch"},
        {Out_Module::Mini_Dice_GridType::Amazon, "Amazon"},
        {Out_Module::Mini_Dice_GridType::Lottery, "Lottery"},
        {Out_Module::Mini_Dice_GridType::Fragment, "Fragment"},
    }};
};
