/*
 * Holds the table of SET commands and the one set of current values that the program shares. The
 * table feeds FindSetting and the starting texts in Settings().values; the typed fields of
 * HostSettings start from their own defaults in the struct, so a changed default has to be changed
 * in both places.
 */
#include "host/fllhost/settings.h"

#include <cstring>

const std::vector<SettingForm>& SettingForms()
{
    static const std::vector<SettingForm> forms = {
        {"ASSERTS", SettingSyntax::OnOff, true, "OFF", {}},
        {"CENTURY", SettingSyntax::OnOff, true, "OFF", {}},
        {"DATE", SettingSyntax::Word, true, "AMERICAN",
         {"AMERICAN", "ANSI", "BRITISH", "FRENCH", "GERMAN", "ITALIAN", "JAPAN", "USA", "MDY", "DMY",
          "YMD"}},
        {"DECIMALS", SettingSyntax::Number, true, "2", {"0", "18"}},
        {"DELETED", SettingSyntax::OnOff, false, "OFF", {}},
        {"ESCAPE", SettingSyntax::OnOff, false, "ON", {}},
        {"EXACT", SettingSyntax::OnOff, true, "OFF", {}},
        {"HOURS", SettingSyntax::Number, true, "12", {"12", "24"}},
        {"NOTIFY", SettingSyntax::OnOff, false, "ON", {}},
        {"PATH", SettingSyntax::Folders, true, "", {}},
        {"SAFETY", SettingSyntax::OnOff, false, "ON", {}},
        {"SECONDS", SettingSyntax::OnOff, true, "ON", {}},
        {"STATUS BAR", SettingSyntax::OnOff, false, "ON", {}},
        {"TALK", SettingSyntax::OnOff, false, "ON", {}},
    };
    return forms;
}

const SettingForm* FindSetting(const std::string& upperName)
{
    for (const SettingForm& form : SettingForms()) {
        const std::string name = form.name;
        // "STATUS BAR" is found by its first word, as the parser reads it.
        const std::string first = name.substr(0, name.find(' '));
        // A short form needs four letters: "DECI" finds DECIMALS, "DEC" finds nothing. The first
        // match in table order wins.
        if (upperName == first ||
            (upperName.size() >= 4 && upperName.size() < first.size() &&
             first.compare(0, upperName.size(), upperName) == 0))
            return &form;
    }
    return nullptr;
}

HostSettings& Settings()
{
    // Built on the first call; later calls return the same object, so a change made through the
    // reference is seen everywhere.
    static HostSettings settings = [] {
        HostSettings initial;
        for (const SettingForm& form : SettingForms())
            initial.values.emplace_back(form.name, form.initial);
        return initial;
    }();
    return settings;
}

// Takes the full name, "STATUS BAR" and not "STATUS", and answers null for an unknown one. The
// pointer leads into the shared values, not to a copy.
const std::string* SettingValue(const std::string& name)
{
    for (const auto& value : Settings().values) {
        if (value.first == name)
            return &value.second;
    }
    return nullptr;
}
