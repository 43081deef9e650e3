/*
 * Fills a variable's storage or reshapes it into an array; elements keep their flat position, so a
 * new column count can move them to other subscripts.
 */
#include "host/fllhost/variables.h"

void Storage::Write(const Value& given)
{
    if (!IsArray()) {
        value = given;
        return;
    }
    for (Value& item : items)
        item = given;
}

void Storage::Dimension(size_t newRows, size_t newColumns)
{
    const size_t count = newRows * (newColumns == 0 ? 1 : newColumns);
    if (!IsArray())
        items.clear();
    items.resize(count, Value::Logical(false));
    rows = newRows;
    columns = newColumns;
    value = Value::Logical(false);
}
