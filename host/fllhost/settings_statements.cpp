// The SET commands and SET(): the settings that have their effect here
// (ASSERTS, EXACT, DECIMALS, CENTURY, DATE, HOURS, SECONDS, PATH) and those
// that are only kept so that SET() answers what was set. SET DEFAULT is in
// file_statements.cpp.
#include "host/fllhost/interpreter.h"

#include <cmath>
#include <cstdlib>

#include "host/fllhost/lexer.h"
#include "host/fllhost/script_files.h"
#include "host/fllhost/settings.h"

namespace {

void Keep(const std::string& name, const std::string& value)
{
    for (auto& setting : Settings().values) {
        if (setting.first == name)
            setting.second = value;
    }
}

// "a;b, c" as SET PATH takes it: folders separated by ";" or ",".
std::vector<std::string> Folders(const std::string& list)
{
    std::vector<std::string> folders;
    std::string folder;
    for (size_t i = 0; i <= list.size(); ++i) {
        if (i == list.size() || list[i] == ';' || list[i] == ',') {
            const size_t start = folder.find_first_not_of(' ');
            const size_t end = folder.find_last_not_of(' ');
            if (start != std::string::npos)
                folders.push_back(folder.substr(start, end - start + 1));
            folder.clear();
        } else {
            folder += list[i];
        }
    }
    return folders;
}

}  // namespace

void Interpreter::Set(const Stmt& stmt)
{
    const std::string& name = stmt.names[0];
    const SettingForm* form = FindSetting(name.substr(0, name.find(' ')));
    HostSettings& settings = Settings();
    switch (form->syntax) {
    case SettingSyntax::OnOff:
    case SettingSyntax::Word: {
        const std::string& word = stmt.names[1];
        if (word == "TO") {
            SetCenturyOfTwoDigits(stmt);
            return;
        }
        const bool on = word == "ON";
        if (name == "EXACT")
            settings.exact = on;
        else if (name == "CENTURY")
            settings.century = on;
        else if (name == "SECONDS")
            settings.seconds = on;
        else if (name == "ASSERTS")
            settings.asserts = on;
        else if (name == "DATE")
            settings.date = word;
        Keep(name, word);
        return;
    }
    case SettingSyntax::Number: {
        double number = std::atof(form->initial);
        if (!stmt.exprs.empty()) {
            const Value value = Evaluate(*stmt.exprs[0]);
            if (!value.IsNumber())
                throw ScriptError{kErrorBadArgument, "SET " + name + " TO takes a number"};
            number = std::trunc(value.number);
        }
        const double fewest = std::atof(form->words[0]);
        const double most = std::atof(form->words[1]);
        const bool allowed = name == "HOURS" ? number == fewest || number == most
                                             : number >= fewest && number <= most;
        if (!allowed)
            throw ScriptError{kErrorBadArgument,
                              "SET " + name + " TO takes " + form->words[0] +
                                  (name == "HOURS" ? " or " : " to ") + form->words[1]};
        if (name == "DECIMALS")
            settings.decimals = static_cast<int>(number);
        else
            settings.hours = static_cast<int>(number);
        Keep(name, std::to_string(static_cast<int>(number)));
        return;
    }
    case SettingSyntax::Folders: {
        std::string list;
        if (stmt.file) {
            const Value value = Evaluate(*stmt.file);
            if (!value.IsText())
                throw ScriptError{kErrorBadArgument, "SET PATH TO takes the folders as text"};
            list = value.text;
        }
        std::vector<std::string> folders = Folders(list);
        if (stmt.additive)
            folders.insert(folders.begin(), settings.path.begin(), settings.path.end());
        settings.path = folders;
        std::string joined;
        for (const std::string& folder : folders)
            joined += (joined.empty() ? "" : ";") + folder;
        Keep(name, joined);
        return;
    }
    }
}

// SET CENTURY TO n [ROLLOVER m]: CTOD() puts a year of two digits in the
// century n, or in the next one when it is below m.
void Interpreter::SetCenturyOfTwoDigits(const Stmt& stmt)
{
    int numbers[2] = {19, 0};
    for (size_t i = 0; i < stmt.exprs.size(); ++i) {
        const Value value = Evaluate(*stmt.exprs[i]);
        if (!value.IsNumber() || value.number < (i == 0 ? 1 : 0) || value.number > 99)
            throw ScriptError{kErrorBadArgument, i == 0 ? "SET CENTURY TO takes a century from 1 to 99"
                                                        : "SET CENTURY's ROLLOVER takes a year from 0 to 99"};
        numbers[i] = static_cast<int>(value.number);
    }
    Settings().centuryOfTwoDigits = numbers[0];
    Settings().rollover = numbers[1];
}

// SET("name"): the setting as the host answers it: numbers for DECIMALS
// and HOURS, the loaded libraries and procedure files as full paths in
// capitals, separated by commas, the rest as text ("ON", "AMERICAN").
Value Interpreter::SetFunction(const Expr&, const Args& arguments)
{
    if (!arguments[0].IsText())
        throw ScriptError{kErrorBadArgument, "argument 1 of SET() must be text"};
    const std::string name = Upper(arguments[0].text);
    if (name == "LIBRARY" || name == "LIBR" || name == "PROCEDURE" || name == "PROC") {
        std::string list;
        if (name[0] == 'L') {
            for (const std::string& library : libraries_)
                list += (list.empty() ? "" : ",") + Upper(library);
        } else {
            for (const auto& file : procedureFiles_)
                list += (list.empty() ? "" : ",") + Upper(file->path);
        }
        return Value::Text(list);
    }
    // SET("DEFAULT"): the current folder's drive, as the host answers it
    // (SET("DEFAULT") + CURDIR() is the whole folder).
    if (name == "DEFAULT" || name == "DEFA" || name == "DEFAU" || name == "DEFAUL") {
        const std::string folder = CurrentFolder();
        return Value::Text(folder.size() >= 2 && folder[1] == ':' ? folder.substr(0, 2) : std::string());
    }
    const SettingForm* form = FindSetting(name.substr(0, name.find(' ')));
    if (form == nullptr)
        throw ScriptError{kErrorBadArgument, "SET(\"" + arguments[0].text + "\"): fllhost knows no such setting"};
    const std::string& value = *SettingValue(form->name);
    if (form->syntax == SettingSyntax::Number)
        return Value::Number(std::atof(value.c_str()));
    return Value::Text(value);
}

const std::vector<Builtin>& SettingBuiltins()
{
    static const std::vector<Builtin> table = {
        {"SET", 1, 2, &Interpreter::SetFunction},
    };
    return table;
}
