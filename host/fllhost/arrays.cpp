// Arrays: DIMENSION and the arrays that LOCAL and PUBLIC declare, their
// elements read and set, and the host's functions that take an array by
// its name (ALEN, ASCAN, ASORT, ACOPY, AINS, ADEL, ALINES, ASUBSCRIPT,
// AELEMENT).
#include "host/fllhost/interpreter.h"

#include <algorithm>
#include <cmath>

#include "host/fllhost/builtin_arguments.h"
#include "host/fllhost/code_page.h"
#include "host/fllhost/lexer.h"
#include "host/fllhost/settings.h"

namespace {

// The name an array is given by: a variable (name, @name), or an array
// property by its path (THIS.aItems, oMenu.aBars); "" for anything else.
std::string PathOf(const Expr& operand)
{
    if (operand.kind == Expr::Kind::Variable || operand.kind == Expr::Kind::Reference)
        return operand.name;
    if (operand.kind != Expr::Kind::Member || operand.method)
        return std::string();
    const std::string owner = PathOf(*operand.operands[0]);
    return owner.empty() ? owner : owner + "." + operand.name;
}

// More elements than this are refused, before any is made: a 32-bit
// process would run out of memory long before the host's own limit.
constexpr double kLargestArray = 1000000;

ScriptError OutsideRange(const std::string& name)
{
    return ScriptError{kErrorSubscriptRange, "a subscript of " + name + " is outside the array"};
}

size_t Count(const Storage& array)
{
    return array.items.size();
}
size_t Columns(const Storage& array)
{
    return array.columns == 0 ? 1 : array.columns;
}

// Text as the host compares it with SET EXACT OFF (an element is found when
// it begins with the text sought) or ON; in any case when `anyCase`.
bool TextsMatch(std::string element, std::string sought, bool exact, bool anyCase)
{
    if (anyCase) {
        element = Capitals(element);
        sought = Capitals(sought);
    }
    return CompareTexts(element, sought, exact, exact) == 0;
}

bool Matches(const Value& element, const Value& sought, bool exact, bool anyCase)
{
    if (element.kind != sought.kind || element.IsNull())
        return false;
    switch (element.kind) {
    case Value::Kind::Number:
    case Value::Kind::Date:
    case Value::Kind::DateTime:
        return element.number == sought.number;
    case Value::Kind::Text:
        return TextsMatch(element.text, sought.text, exact, anyCase);
    case Value::Kind::Logical:
        return element.logical == sought.logical;
    case Value::Kind::Object:
        return element.object == sought.object;
    case Value::Kind::Null:
        break;
    }
    return false;
}

// The order ASORT puts elements in: .NULL. first, then by kind (texts,
// logicals, numbers, dates, datetimes), then by value; texts byte by byte, as the host's
// MACHINE collation, or in any case.
int KindRank(const Value& value)
{
    switch (value.kind) {
    case Value::Kind::Null:
        return 0;
    case Value::Kind::Text:
        return 1;
    case Value::Kind::Logical:
        return 2;
    case Value::Kind::Number:
        return 3;
    case Value::Kind::Date:
        return 4;
    case Value::Kind::DateTime:
        return 5;
    case Value::Kind::Object:
        return 6;
    }
    return 7;
}

bool SortsBefore(const Value& a, const Value& b, bool anyCase)
{
    if (KindRank(a) != KindRank(b))
        return KindRank(a) < KindRank(b);
    switch (a.kind) {
    case Value::Kind::Number:
    case Value::Kind::Date:
    case Value::Kind::DateTime:
        return a.number < b.number;
    case Value::Kind::Text:
        return anyCase ? Capitals(a.text) < Capitals(b.text) : a.text < b.text;
    case Value::Kind::Logical:
        return !a.logical && b.logical;
    default:
        return false;
    }
}

}  // namespace

long long ArrayCall::Whole(size_t i, long long fallback) const
{
    if (!Has(i))
        return fallback;
    return WholeArg(values, i, function);
}

void Interpreter::DimensionFrom(Storage& storage, const std::string& name, const std::vector<ExprPtr>& dimensions)
{
    double sizes[2] = {0, 0};
    for (size_t i = 0; i < dimensions.size() && i < 2; ++i) {
        const Value size = Evaluate(*dimensions[i]);
        if (!size.IsNumber())
            throw ScriptError{kErrorDataTypeMismatch, "the dimensions of " + name + " must be numbers"};
        sizes[i] = std::trunc(size.number);
        if (!(sizes[i] >= 1))
            throw OutsideRange(name);
    }
    const double count = sizes[0] * (dimensions.size() > 1 ? sizes[1] : 1);
    if (!(count <= kLargestArray))
        throw ScriptError{kErrorNoMemory, name + " would have more than 1,000,000 elements, fllhost's "
                                                 "limit"};
    storage.Dimension(static_cast<size_t>(sizes[0]), dimensions.size() > 1 ? static_cast<size_t>(sizes[1]) : 0);
}

void Interpreter::Dimension(const Stmt& stmt)
{
    // DIMENSION gives a visible variable of that name its new shape, or
    // makes a private array of the running procedure.
    for (size_t i = 0; i < stmt.names.size(); ++i) {
        const std::string& name = stmt.names[i];
        if (name.find('.') != std::string::npos) {
            DimensionFrom(PropertyStorage(name), name, stmt.dimensions[i]);
            continue;
        }
        Variable* variable = Find(name);
        if (variable == nullptr) {
            frames_.back().variables[name] = Variable::Of(Value::Logical(false), false);
            variable = &frames_.back().variables[name];
        }
        DimensionFrom(*variable->storage, name, stmt.dimensions[i]);
    }
}

Storage& Interpreter::ArrayNamed(const std::string& name)
{
    if (name.find('.') != std::string::npos) {
        Storage& property = PropertyStorage(name);
        if (!property.IsArray())
            throw ScriptError{kErrorNotAnArray, name + " is not an array", name};
        return property;
    }
    Variable* variable = Find(name);
    if (variable == nullptr)
        throw ScriptError{kErrorNoVariable, "variable " + name + " is not found", name};
    if (!variable->storage->IsArray())
        throw ScriptError{kErrorNotAnArray, name + " is not an array", name};
    return *variable->storage;
}

Value& Interpreter::Element(Storage& array, const std::string& name, const std::vector<ExprPtr>& subscripts,
                            size_t first)
{
    const size_t count = subscripts.size() - std::min(first, subscripts.size());
    if (count == 0 || count > 2)
        throw ScriptError{kErrorSubscriptRange, name + " takes one or two subscripts"};
    double at[2] = {0, 1};
    for (size_t i = 0; i < count; ++i) {
        const Expr& written = *subscripts[first + i];
        if (written.kind == Expr::Kind::Reference)
            throw ScriptError{kErrorDataTypeMismatch, "a subscript of " + name + " cannot be passed by reference"};
        const Value subscript = Evaluate(written);
        if (!subscript.IsNumber())
            throw ScriptError{kErrorDataTypeMismatch, "the subscripts of " + name + " must be numbers"};
        at[i] = std::trunc(subscript.number);
    }
    if (count == 1) {
        if (!(at[0] >= 1 && at[0] <= static_cast<double>(Count(array))))
            throw OutsideRange(name);
        return array.items[static_cast<size_t>(at[0]) - 1];
    }
    // An array of one dimension is one column.
    if (!(at[0] >= 1 && at[0] <= static_cast<double>(array.rows) && at[1] >= 1 &&
          at[1] <= static_cast<double>(Columns(array))))
        throw OutsideRange(name);
    return array.items[(static_cast<size_t>(at[0]) - 1) * Columns(array) + static_cast<size_t>(at[1]) - 1];
}

Value Interpreter::ReadElement(const Expr& expr)
{
    return Element(ArrayNamed(expr.name), expr.name, expr.operands);
}

void Interpreter::AssignElement(const Expr& target, const Value& value)
{
    Storage& array = ArrayNamed(target.name);
    // The subscripts are evaluated before the element is taken: they may
    // call procedures that change the array.
    Element(array, target.name, target.operands) = value;
}

ArrayCall Interpreter::NamedArrays(const Expr& call, size_t named)
{
    // The arrays come by name (or @name); the rest are values.
    ArrayCall given;
    const char* function = call.name.c_str();
    given.function = function;
    for (size_t i = 0; i < named && i < call.operands.size(); ++i) {
        const Expr& operand = *call.operands[i];
        given.names[i] = PathOf(operand);
        if (given.names[i].empty())
            throw ScriptError{kErrorBadArgument, ArgumentName(i, function) + " must name an array, not give a value"};
    }
    // The arrays' places hold .F., so that each value is at its place in
    // the call and an error names the argument the author wrote.
    for (size_t i = 0; i < call.operands.size(); ++i)
        given.values.push_back(i < named ? Value::Logical(false) : Evaluate(*call.operands[i]));
    return given;
}

Value Interpreter::ArrayLength(const Expr& call, const Args&)
{
    const ArrayCall given = NamedArrays(call, 1);
    const std::string& name = given.names[0];
    const Storage& array = ArrayNamed(name);
    const long long which = given.Whole(1, 0);
    if (which < 0 || which > 2)
        throw ScriptError{kErrorBadArgument, "argument 2 of ALEN() must be 0, 1 or 2"};
    return Value::Number(static_cast<double>(which == 0 ? Count(array) : which == 1 ? array.rows : array.columns));
}

Value Interpreter::ArrayScan(const Expr& call, const Args&)
{
    const ArrayCall given = NamedArrays(call, 1);
    const std::string& name = given.names[0];
    const Storage& array = ArrayNamed(name);
    const size_t count = Count(array);
    const Value& sought = given.values.at(1);
    const long long start = given.Whole(2, 1);
    const long long wanted = given.Whole(3, -1);
    const long long column = given.Whole(4, -1);
    const long long flags = given.Whole(5, 0);
    if (start < 1 || start > static_cast<long long>(count))
        throw OutsideRange(name);
    const long long last = wanted < 0 ? static_cast<long long>(count) : start - 1 + wanted;
    if (last > static_cast<long long>(count) || (column > static_cast<long long>(Columns(array))) || column == 0)
        throw OutsideRange(name);
    const bool anyCase = (flags & 1) != 0;
    // Flag 4 puts flag 2 (exactly) in place of SET EXACT.
    const bool exact = (flags & 4) != 0 ? (flags & 2) != 0 : Settings().exact;
    for (long long at = start; at <= last; ++at) {
        const size_t index = static_cast<size_t>(at) - 1;
        if (column > 0 && static_cast<long long>(index % Columns(array)) + 1 != column)
            continue;
        // Flag 8: the row of the element found.
        if (Matches(array.items[index], sought, exact, anyCase))
            return Value::Number((flags & 8) != 0 ? static_cast<double>(index / Columns(array) + 1)
                                                  : static_cast<double>(at));
    }
    return Value::Number(0);
}

Value Interpreter::ArraySort(const Expr& call, const Args&)
{
    const ArrayCall given = NamedArrays(call, 1);
    const std::string& name = given.names[0];
    Storage& array = ArrayNamed(name);
    const size_t count = Count(array);
    const long long start = given.Whole(1, 1);
    const long long wanted = given.Whole(2, -1);
    const long long descending = given.Whole(3, 0);
    const bool anyCase = (given.Whole(4, 0) & 1) != 0;
    if (start < 1 || start > static_cast<long long>(count))
        throw OutsideRange(name);
    // Rows of a two-dimensional array, sorted by the column of the
    // element the sort starts at.
    const size_t width = Columns(array);
    const size_t firstRow = static_cast<size_t>(start - 1) / width;
    const size_t key = static_cast<size_t>(start - 1) % width;
    const size_t rows = count / width;
    const size_t lastRow = wanted < 0 ? rows : std::min(rows, firstRow + static_cast<size_t>(wanted));
    std::vector<std::vector<Value>> table;
    for (size_t row = firstRow; row < lastRow; ++row)
        table.emplace_back(array.items.begin() + static_cast<ptrdiff_t>(row * width),
                           array.items.begin() + static_cast<ptrdiff_t>((row + 1) * width));
    std::stable_sort(table.begin(), table.end(),
                     [key, anyCase, descending](const std::vector<Value>& a, const std::vector<Value>& b) {
                         return descending != 0 ? SortsBefore(b[key], a[key], anyCase)
                                                : SortsBefore(a[key], b[key], anyCase);
                     });
    for (size_t row = 0; row < table.size(); ++row)
        std::copy(table[row].begin(), table[row].end(),
                  array.items.begin() + static_cast<ptrdiff_t>((firstRow + row) * width));
    return Value::Number(1);
}

Value Interpreter::ArrayInsert(const Expr& call, const Args&)
{
    return InsertOrDelete(call, true);
}

Value Interpreter::ArrayDelete(const Expr& call, const Args&)
{
    return InsertOrDelete(call, false);
}

// AINS and ADEL: an element, or a row, or (with 2) a column, put in or
// taken out; the array keeps its size, so the last one is lost, or comes
// back as .F.
Value Interpreter::InsertOrDelete(const Expr& call, bool inserts)
{
    const ArrayCall given = NamedArrays(call, 1);
    const std::string& name = given.names[0];
    Storage& array = ArrayNamed(name);
    const size_t count = Count(array);
    const long long at = given.Whole(1, 1);
    const bool column = given.Whole(2, 0) == 2;
    const size_t width = Columns(array);
    if (column && array.columns == 0)
        throw ScriptError{kErrorBadArgument, name + " has one dimension: it has no columns to " +
                                                 (inserts ? "insert" : "delete")};
    const size_t lines = column ? width : count / width;
    if (at < 1 || at > static_cast<long long>(lines))
        throw OutsideRange(name);
    const size_t place = static_cast<size_t>(at) - 1;
    const size_t across = column ? count / width : width;  // elements of one row, or of one column
    for (size_t cross = 0; cross < across; ++cross) {
        const auto item = [&](size_t line) -> Value& {
            return column ? array.items[cross * width + line] : array.items[line * width + cross];
        };
        if (inserts) {
            for (size_t line = lines - 1; line > place; --line)
                item(line) = item(line - 1);
            item(place) = Value::Logical(false);
        } else {
            for (size_t line = place; line + 1 < lines; ++line)
                item(line) = item(line + 1);
            item(lines - 1) = Value::Logical(false);
        }
    }
    return Value::Number(1);
}

// ASUBSCRIPT(a, element, which): the row (1) or the column (2) of the
// element numbered row after row; of a one-dimensional array the row is the
// number itself, and it has no column to give (error 11).
Value Interpreter::ArraySubscript(const Expr& call, const Args&)
{
    const ArrayCall given = NamedArrays(call, 1);
    const std::string& name = given.names[0];
    const Storage& array = ArrayNamed(name);
    const long long element = given.Whole(1, 0);
    const long long which = given.Whole(2, 0);
    if (which != 1 && which != 2)
        throw ScriptError{kErrorBadArgument, "argument 3 of ASUBSCRIPT() must be 1 (the row) or 2 (the column)"};
    if (element < 1 || element > static_cast<long long>(Count(array)))
        throw OutsideRange(name);
    const size_t index = static_cast<size_t>(element) - 1;
    if (array.columns == 0 && which == 2)
        throw ScriptError{kErrorBadArgument, name + " has one dimension: its elements have no column"};
    return Value::Number(static_cast<double>(which == 1 ? index / Columns(array) + 1 : index % Columns(array) + 1));
}

// AELEMENT(a, row [, column]): the number of the element, counted row after
// row, that the subscripts name; one subscript names the element by its
// number, as a[n] does.
Value Interpreter::ArrayElement(const Expr& call, const Args&)
{
    const ArrayCall given = NamedArrays(call, 1);
    const Storage& array = ArrayNamed(given.names[0]);
    const long long row = given.Whole(1, 0);
    if (!given.Has(2)) {
        if (row < 1 || row > static_cast<long long>(Count(array)))
            throw OutsideRange(given.names[0]);
        return Value::Number(static_cast<double>(row));
    }
    const long long column = given.Whole(2, 0);
    if (row < 1 || row > static_cast<long long>(array.rows) || column < 1 ||
        column > static_cast<long long>(Columns(array)))
        throw OutsideRange(given.names[0]);
    return Value::Number(static_cast<double>((row - 1) * static_cast<long long>(Columns(array)) + column));
}

Value Interpreter::ArrayCopy(const Expr& call, const Args&)
{
    return Value::Number(static_cast<double>(CopyArray(NamedArrays(call, 2))));
}

Value Interpreter::ArrayLines(const Expr& call, const Args&)
{
    const ArrayCall given = NamedArrays(call, 1);
    return Value::Number(static_cast<double>(SplitLines(given.names[0], given.values)));
}

Storage& Interpreter::ArrayToFill(const std::string& name)
{
    if (name.find('.') != std::string::npos)
        return PropertyStorage(name);
    Variable* variable = Find(name);
    if (variable == nullptr) {
        frames_.back().variables[name] = Variable::Of(Value::Logical(false), false);
        variable = &frames_.back().variables[name];
    }
    return *variable->storage;
}

size_t Interpreter::CopyArray(const ArrayCall& given)
{
    const std::string& from = given.names[0];
    const std::string& to = given.names[1];
    const std::vector<Value> source = ArrayNamed(from).items;
    const Storage shape = ArrayNamed(from);
    const long long first = given.Whole(2, 1);
    const long long wanted = given.Whole(3, -1);
    const long long target = given.Whole(4, 1);
    if (first < 1 || first > static_cast<long long>(source.size()))
        throw OutsideRange(from);
    const size_t count = wanted < 0 ? source.size() - static_cast<size_t>(first - 1) : static_cast<size_t>(wanted);
    if (static_cast<size_t>(first - 1) + count > source.size())
        throw OutsideRange(from);
    // A destination that is no array yet takes the source's shape.
    Storage& destination = ArrayToFill(to);
    if (!destination.IsArray())
        destination.Dimension(shape.rows, shape.columns);
    if (target < 1 || static_cast<size_t>(target - 1) + count > destination.items.size())
        throw OutsideRange(to);
    std::copy(source.begin() + first - 1, source.begin() + first - 1 + static_cast<ptrdiff_t>(count),
              destination.items.begin() + target - 1);
    return count;
}

size_t Interpreter::SplitLines(const std::string& name, const std::vector<Value>& values)
{
    // values[0] is the array's place.
    const std::string& text = TextArg(values, 1, "ALINES");
    // Flags: 1 trims each line, 2 keeps an empty last one, 4 drops every
    // empty one, 8 finds the separators in any case, 16 keeps each
    // separator at the end of its line; .T. is 1.
    long long flags = 0;
    if (values.size() > 2)
        flags = values[2].IsLogical() ? (values[2].logical ? 1 : 0) : WholeArg(values, 2, "ALINES");
    std::vector<std::string> separators;
    for (size_t i = 3; i < values.size(); ++i) {
        const std::string& separator = TextArg(values, i, "ALINES");
        if (!separator.empty())
            separators.push_back((flags & 8) != 0 ? Capitals(separator) : separator);
    }
    const bool lineBreaks = values.size() <= 3;
    const std::string searched = (flags & 8) != 0 ? Capitals(text) : text;
    std::vector<std::string> lines;
    size_t start = 0;
    size_t at = 0;
    bool endsInSeparator = false;
    while (at < text.size()) {
        size_t length = 0;
        if (lineBreaks) {
            if (text.compare(at, 2, "\r\n") == 0)
                length = 2;
            else if (text[at] == '\r' || text[at] == '\n')
                length = 1;
        } else {
            for (const std::string& separator : separators) {
                if (searched.compare(at, separator.size(), separator) == 0) {
                    length = separator.size();
                    break;
                }
            }
        }
        if (length == 0) {
            ++at;
            continue;
        }
        lines.push_back(text.substr(start, at - start + ((flags & 16) != 0 ? length : 0)));
        at += length;
        start = at;
        endsInSeparator = at == text.size();
    }
    if (!endsInSeparator || (flags & 2) != 0 || lines.empty())
        lines.push_back(text.substr(start));
    std::vector<std::string> kept;
    for (std::string& line : lines) {
        if ((flags & 1) != 0)
            line = Trimmed(line, true, true);
        if ((flags & 4) != 0 && line.empty())
            continue;
        kept.push_back(line);
    }
    if (kept.empty())
        return 0;
    Storage& array = ArrayToFill(name);
    array.Dimension(kept.size(), 0);
    for (size_t i = 0; i < kept.size(); ++i)
        array.items[i] = Value::Text(kept[i]);
    return kept.size();
}

const std::vector<Builtin>& ArrayBuiltins()
{
    static const std::vector<Builtin> table = {
        {"ACOPY", 2, 5, &Interpreter::ArrayCopy, Takes::Expressions},
        {"ADEL", 2, 3, &Interpreter::ArrayDelete, Takes::Expressions},
        {"ADIR", 1, 4, &Interpreter::ArrayOfFiles, Takes::Expressions},  // array_of_files.cpp
        {"AELEMENT", 2, 3, &Interpreter::ArrayElement, Takes::Expressions},
        {"AINS", 2, 3, &Interpreter::ArrayInsert, Takes::Expressions},
        {"ALEN", 1, 2, &Interpreter::ArrayLength, Takes::Expressions},
        {"ALINES", 2, 27, &Interpreter::ArrayLines, Takes::Expressions},
        {"ASCAN", 2, 6, &Interpreter::ArrayScan, Takes::Expressions},
        {"ASORT", 1, 5, &Interpreter::ArraySort, Takes::Expressions},
        {"ASUBSCRIPT", 3, 3, &Interpreter::ArraySubscript, Takes::Expressions},
    };
    return table;
}
