// The rule the library keeps for both host tables: every entry from index 1
// up to nextFree - 1 is occupied, so a search for a free entry always ends at
// the lowest free index.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "bridge/host_records.h"

// Reads four bytes at offset 4 * index, so index 3 takes bytes 12 to 15. Nothing is bounds-checked
// here, so callers keep index below capacity.
inline uint32_t SlotAt(const SlotTable* table, uint32_t index)
{
    uint32_t value;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(table->slots) + 4 * index, sizeof value);
    return value;
}

inline ::testing::AssertionResult HandleTableKeepsItsRule(const HandleTable* table)
{
    // Comes before the loop because it keeps every index read there below capacity. nextFree equal
    // to capacity passes: with capacity 8 it means entries 1 to 7 are all occupied.
    if (table->nextFree == 0 || table->nextFree > table->capacity)
        return ::testing::AssertionFailure() << "handle table nextFree " << table->nextFree
                                             << " of capacity " << table->capacity;
    for (uint32_t i = 1; i < table->nextFree; ++i) {
        if (table->blocks[i] == 0)
            return ::testing::AssertionFailure() << "handle " << i << " is free below nextFree "
                                                 << table->nextFree;
    }
    return ::testing::AssertionSuccess();
}

// Unlike the handle check, this scans up to capacity, since slots above nextFree may be occupied
// and still count. With nextFree 3 and slots 1, 2 and 5 occupied, used must be 3.
inline ::testing::AssertionResult SlotTableKeepsItsRule(const SlotTable* table)
{
    if (table->nextFree == 0 || table->nextFree > table->capacity)
        return ::testing::AssertionFailure() << "slot table nextFree " << table->nextFree
                                             << " of capacity " << table->capacity;
    uint32_t occupied = 0;
    for (uint32_t i = 1; i < table->capacity; ++i) {
        const bool used = SlotAt(table, i) != 0;
        if (!used && i < table->nextFree)
            return ::testing::AssertionFailure() << "slot " << i << " is free below nextFree "
                                                 << table->nextFree;
        occupied += used ? 1 : 0;
    }
    // Entry 0 is left out of this count.
    if (occupied != table->used)
        return ::testing::AssertionFailure() << "slot table counts " << table->used
                                             << " used but holds " << occupied;
    return ::testing::AssertionSuccess();
}
