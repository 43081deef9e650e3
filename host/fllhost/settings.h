// The host's SET commands that fllhost takes: which ones have their effect
// here, which are accepted and change nothing, and how each is written.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

enum class SettingSyntax {
    OnOff,     // SET EXACT ON | OFF
    Number,    // SET DECIMALS TO n
    Folders,   // SET PATH TO folder[; folder ...] [ADDITIVE]
    Word,      // SET DATE [TO] AMERICAN: one of `words`
};

struct SettingForm {
    const char* name;         // as SET() names it: "EXACT", "STATUS BAR"
    SettingSyntax syntax;
    bool effect;              // false: accepted, and changes nothing here
    const char* initial;      // the host's default, as SET() answers it
    std::vector<const char*> words;  // Word: the values it takes; Number: the range (two numbers)
};

// Every SET command fllhost takes but SET LIBRARY and SET PROCEDURE.
const std::vector<SettingForm>& SettingForms();
// The setting of that name ("STAT" finds "STATUS", four letters at least),
// or null.
const SettingForm* FindSetting(const std::string& upperName);

// The settings as they stand while a script runs; the built-in functions
// and the printing of values follow them.
struct HostSettings {
    bool exact = false;           // SET EXACT: "=" of texts wants them equal
    bool asserts = false;         // SET ASSERTS: ASSERT statements are checked
    int decimals = 2;             // SET DECIMALS: the fewest decimals of computed results
    bool century = false;         // SET CENTURY: years of four digits
    int centuryOfTwoDigits = 19;  // SET CENTURY TO: the century of years written with two digits,
    int rollover = 0;             // ... but the next one for years below ROLLOVER
    std::string date = "AMERICAN";  // SET DATE
    int hours = 12;               // SET HOURS: a clock of 12 or 24 hours
    bool seconds = true;          // SET SECONDS: datetimes show their seconds
    std::vector<std::string> path;  // SET PATH: where files are looked for after the current folder
    // Every setting as SET() answers it, by its name.
    std::vector<std::pair<std::string, std::string>> values;
};

HostSettings& Settings();
// What SET("name") answers for a setting of the table, as text.
const std::string* SettingValue(const std::string& name);
