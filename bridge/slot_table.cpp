#include "bridge/slot_table.h"

#include <cstring>

#include "bridge/host_link.h"

// The slots lie at offset 6, on no 4-byte boundary, so they are read and
// written through memcpy rather than through a uint32_t lvalue.
namespace {

uint32_t ReadSlot(const SlotTable* table, uint32_t index)
{
    uint32_t value;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(table->slots) + 4 * index, sizeof value);
    return value;
}

void WriteSlot(SlotTable* table, uint32_t index, uint32_t value)
{
    std::memcpy(reinterpret_cast<uint8_t*>(table->slots) + 4 * index, &value, sizeof value);
}

bool IsIndexInTable(const SlotTable* table, uint32_t index)
{
    return table != nullptr && index != 0 && index < table->capacity;
}

}  // namespace

uint32_t SlotAdd(uint32_t value)
{
    SlotTable* table = slotTable;
    // A slot holding 0 reads as free, so storing 0 would count a slot in
    // `used` that no removal can ever count down again.
    if (table == nullptr || value == 0)
        return 0;
    // Slot 0 is never filled: 0 is the answer for "no slot".
    if (table->nextFree == 0)
        table->nextFree = 1;
    while (table->nextFree < table->capacity && ReadSlot(table, table->nextFree) != 0)
        ++table->nextFree;
    if (table->nextFree >= table->capacity)
        return 0;
    ++table->used;
    WriteSlot(table, table->nextFree, value);
    return table->nextFree;
}

void SlotRemove(uint32_t index)
{
    SlotTable* table = slotTable;
    if (!IsIndexInTable(table, index) || ReadSlot(table, index) == 0)
        return;
    --table->used;
    WriteSlot(table, index, 0);
    if (index < table->nextFree)
        table->nextFree = static_cast<uint16_t>(index);
}

uint32_t SlotGet(uint32_t index)
{
    SlotTable* table = slotTable;
    return IsIndexInTable(table, index) ? ReadSlot(table, index) : 0;
}
