/*
 * Converts calendar dates to Julian day numbers and back, and turns dates, datetimes and times of
 * day into text. DayNumber and CivilOf are inverses that both count through the 1970 epoch.
 * DateText and ClockText read the settings at each call, so a changed setting shows in the next
 * text, and DateValueText splits a datetime between the two. Zero stands for the empty value,
 * which is why DayNumber can answer 0 for a date that does not exist.
 */
#include "host/fllhost/dates.h"

#include <windows.h>

#include <cmath>
#include <cstdio>

#include "host/fllhost/script_error.h"
#include "host/fllhost/settings.h"

namespace {

// Days from 1970-01-01 of a date of the proleptic Gregorian calendar.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // The year is taken to start in March, so a leap day falls at its very end and one formula
    // covers the month lengths. 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306 and doe
    // 135080; 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The Julian day of 1970-01-01.
constexpr long long kUnixEpochDay = 2440588;

struct DateOrder {
    const char* name;
    char first, second, third;  // 'y', 'm', 'd'
    char separator;
};

// The first entry doubles as the fallback of CurrentOrder, so it has to stay in front.
const DateOrder kOrders[] = {
    {"AMERICAN", 'm', 'd', 'y', '/'}, {"ANSI", 'y', 'm', 'd', '.'},   {"BRITISH", 'd', 'm', 'y', '/'},
    {"FRENCH", 'd', 'm', 'y', '/'},   {"GERMAN", 'd', 'm', 'y', '.'}, {"ITALIAN", 'd', 'm', 'y', '-'},
    {"JAPAN", 'y', 'm', 'd', '/'},    {"USA", 'm', 'd', 'y', '-'},    {"MDY", 'm', 'd', 'y', '/'},
    {"DMY", 'd', 'm', 'y', '/'},      {"YMD", 'y', 'm', 'd', '/'},
};

const DateOrder& CurrentOrder()
{
    for (const DateOrder& order : kOrders) {
        if (Settings().date == order.name)
            return order;
    }
    return kOrders[0];
}

std::string Part(char which, const CivilDate* date)
{
    const bool century = Settings().century;
    // Blanks as wide as the digits they replace, so an empty date takes the same room as a filled
    // one.
    if (date == nullptr)
        return std::string(which == 'y' && century ? 4 : 2, ' ');
    char text[8];
    if (which == 'y')
        std::snprintf(text, sizeof text, century ? "%04d" : "%02d", century ? date->year : date->year % 100);
    else
        std::snprintf(text, sizeof text, "%02d", which == 'm' ? date->month : date->day);
    return text;
}

}  // namespace

double DayNumber(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return 0;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year by the 400 rule, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0))
        return 0;
    return static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                               kUnixEpochDay);
}

CivilDate CivilOf(double dayNumber)
{
    // Shifts to days since 1 March of year 0, the origin DaysFromCivil uses. Day number 2451545
    // gives z 730425, era 4, doe 146037, yoe 399, doy 306 and mp 10: 1 January, and the year moves
    // up by one to 2000.
    long long z = static_cast<long long>(dayNumber) - kUnixEpochDay + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

std::string DateText(double dayNumber)
{
    const DateOrder& order = CurrentOrder();
    const CivilDate date = CivilOf(dayNumber);
    // CivilOf(0) yields a real date long before year 1, so zero has to be caught here to come out
    // blank.
    const CivilDate* shown = dayNumber == 0 ? nullptr : &date;
    return Part(order.first, shown) + order.separator + Part(order.second, shown) + order.separator +
           Part(order.third, shown);
}

std::string ClockText(double secondsOfDay)
{
    const long long whole = static_cast<long long>(std::floor(secondsOfDay + 0.5));
    int hours = static_cast<int>(whole / 3600 % 24);
    const int minutes = static_cast<int>(whole / 60 % 60);
    const int seconds = static_cast<int>(whole % 60);
    const bool twelve = Settings().hours == 12;
    // Chosen while the hour still runs from 0 to 23. 54245 seconds are hour 15, so PM, and the
    // hour then becomes 3; hour 0 becomes 12 AM.
    const char* half = hours < 12 ? " AM" : " PM";
    if (twelve) {
        hours %= 12;
        if (hours == 0)
            hours = 12;
    }
    char text[24];
    if (Settings().seconds)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", hours, minutes);
    return std::string(text) + (twelve ? half : "");
}

std::string DateValueText(const Value& value)
{
    // An empty datetime prints as the blank date alone, without a time.
    if (value.kind == Value::Kind::Date || value.number == 0)
        return DateText(value.kind == Value::Kind::Date ? value.number : 0);
    const double day = std::floor(value.number / kSecondsPerDay);
    return DateText(day) + " " + ClockText(value.number - day * kSecondsPerDay);
}

double Now()
{
    SYSTEMTIME local;
    GetLocalTime(&local);
    // Days are counted from local midnight, so the seconds since midnight add on directly.
    const double day = DayNumber(local.wYear, local.wMonth, local.wDay);
    return day * kSecondsPerDay + local.wHour * 3600.0 + local.wMinute * 60.0 + local.wSecond +
           local.wMilliseconds / 1000.0;
}

double Today()
{
    return std::floor(Now() / kSecondsPerDay);
}

Value DateArithmetic(const std::string& op, const Value& left, const Value& right)
{
    const bool minus = op == "-";
    if (op == "+" || minus) {
        // A date moves by whole days: 1.9 is cut to 1 in either direction, while a datetime keeps
        // the fraction of a second.
        if (IsDateKind(left) && right.IsNumber()) {
            // The empty date stays empty, whatever is added to it.
            const double moved = left.number == 0 ? 0
                                 : left.IsDate()  ? left.number + std::trunc(minus ? -right.number : right.number)
                                                  : left.number + (minus ? -right.number : right.number);
            return left.IsDate() ? Value::Date(moved) : Value::DateTime(moved);
        }
        // The sum does not depend on the order, so the swapped call lands in the branch above.
        if (!minus && left.IsNumber() && IsDateKind(right))
            return DateArithmetic(op, right, left);
        // A date and a datetime count in different units, so a mixed pair falls through to the
        // error.
        if (minus && left.kind == right.kind)
            return Value::Number(left.number - right.number);
    }
    throw ScriptError{kErrorTypeMismatch, "\"" + op + "\" with a date or datetime takes a number of " +
                                              "days (seconds) to add or take away, or a second date "
                                              "(datetime) to take away"};
}
