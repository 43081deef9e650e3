// A variable of host code: a value, or an array of values in one or two
// dimensions. Its storage is shared by every name that refers to it, so a
// parameter passed by reference (@name, DO ... WITH name) is the caller's
// variable itself.
#pragma once

#include <memory>
#include <vector>

#include "host/fllhost/value.h"

struct Storage {
    Value value = Value::Logical(false);  // a variable that is no array
    // An array: rows by columns, row after row; columns is 0 for an array of
    // one dimension, as ALEN(a, 2) answers.
    std::vector<Value> items;
    size_t rows = 0;
    size_t columns = 0;

    bool IsArray() const { return rows != 0; }
    // What the variable's name alone stands for: an array's first element.
    const Value& Read() const { return IsArray() ? items.front() : value; }
    // A value given to the name alone: every element of an array takes it.
    void Write(const Value& given);
    // Makes it an array of rows by columns (columns 0: one dimension). An
    // array keeps its elements in their order, new ones are .F.; a
    // variable that was no array becomes one of .F. elements.
    void Dimension(size_t newRows, size_t newColumns);
};

struct Variable {
    std::shared_ptr<Storage> storage;
    bool local = false;  // LOCAL and LPARAMETERS: not seen by called procedures

    static Variable Of(const Value& value, bool local)
    {
        Variable variable;
        variable.storage = std::make_shared<Storage>();
        variable.storage->value = value;
        variable.local = local;
        return variable;
    }
};
