// Operations on the host's SlotTable of plain 32-bit values.
#pragma once

#include <cstdint>

// Index of the slot now holding value, or 0 when the table is full.
uint32_t SlotAdd(uint32_t value);
void SlotRemove(uint32_t index);
// The value at index, or 0 for a free slot or an invalid index.
uint32_t SlotGet(uint32_t index);
