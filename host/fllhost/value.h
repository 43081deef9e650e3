// A value of the host language as fllhost keeps it: a logical, a number
// with the display width and decimals the host's ? prints it with, text, a
// date or a datetime (dates.h: `number` holds the day or the second),
// .NULL. (no value, of no kind of its own), or a reference to an object
// (_SCREEN, a caught exception, an object of a class).
#pragma once

#include <memory>
#include <string>

class ScriptObject;

struct Value {
    enum class Kind { Logical, Number, Text, Null, Date, DateTime, Object };
    Kind kind = Kind::Logical;
    bool logical = false;
    double number = 0;
    int width = 10;     // numbers: printed right-aligned in this many places
    int decimals = 0;   // numbers: digits after the point
    std::string text;
    std::shared_ptr<ScriptObject> object;  // Object: shared by every reference to it

    static Value Logical(bool value);
    static Value Number(double value, int width = 10, int decimals = 0);
    static Value Text(std::string value);
    static Value Null();
    static Value Date(double dayNumber);
    static Value DateTime(double seconds);
    static Value Object(std::shared_ptr<ScriptObject> object);

    bool IsLogical() const { return kind == Kind::Logical; }
    bool IsNumber() const { return kind == Kind::Number; }
    bool IsText() const { return kind == Kind::Text; }
    bool IsNull() const { return kind == Kind::Null; }
    bool IsDate() const { return kind == Kind::Date; }
    bool IsDateTime() const { return kind == Kind::DateTime; }
    bool IsObject() const { return kind == Kind::Object; }
};

// The value as the host's ? shows it: numbers right-aligned in their width
// with their decimals, logicals as .T. and .F., text as it stands, an
// object as (Object).
std::string Display(const Value& value);
// The number with that many decimals, a half rounded away from zero.
std::string FixedDecimals(double number, int decimals);

// Text comparison as the host makes it (-1, 0, 1): with SET EXACT OFF
// (`exact` false) the left text equals a right one that it begins with;
// `padded` (SET EXACT ON) leaves trailing blanks out of the comparison.
int CompareTexts(const std::string& a, const std::string& b, bool exact, bool padded);

// The one-letter kind the host's VARTYPE() names: "L", "N", "C", "D", "T",
// "O" or "X" (.NULL.).
const char* KindLetter(const Value& value);
