// The date and time functions, as the host's own: DATE(), TIME(),
// DATETIME(), SECONDS() from the local clock, and the conversions between
// dates, datetimes, their parts and texts (SET DATE, SET CENTURY, SET HOURS
// and SET SECONDS shape the texts as in the host).
#include <cmath>
#include <cstdio>

#include "host/fllhost/builtin_arguments.h"
#include "host/fllhost/builtins.h"
#include "host/fllhost/dates.h"
#include "host/fllhost/lexer.h"
#include "host/fllhost/script_error.h"
#include "host/fllhost/settings.h"

namespace {

// The day of a date or of a datetime argument (0: empty).
double DayArg(const Args& args, size_t i, const char* function)
{
    if (args[i].IsDate())
        return args[i].number;
    // A datetime counts seconds from the start of day 0, so dividing and rounding down drops the
    // time of day.
    if (args[i].IsDateTime())
        return std::floor(args[i].number / kSecondsPerDay);
    throw ScriptError{kErrorBadArgument, ArgumentName(i, function) + " must be a date or a datetime"};
}

// The second of a datetime argument, or of midnight of a date's day.
double SecondArg(const Args& args, size_t i, const char* function)
{
    if (args[i].IsDateTime())
        return args[i].number;
    // The empty date is 0 and stays 0 here, which is also the empty datetime. DayArg throws for
    // other kinds.
    return DayArg(args, i, function) * kSecondsPerDay;
}

int Part(const Args& args, size_t i, const char* function)
{
    // WholeArg has already held the value within 32 bits, so the cast to int loses nothing.
    return static_cast<int>(WholeArg(args, i, function));
}

double DayOf(const Args& args, size_t first, const char* function)
{
    const double day = DayNumber(Part(args, first, function), Part(args, first + 1, function),
                                 Part(args, first + 2, function));
    // DayNumber answers 0 for a day that does not exist, and 0 is also the empty date. Without
    // this test DATE(2023, 2, 30) would quietly give an empty date.
    if (day == 0)
        throw ScriptError{kErrorBadArgument, std::string(function) + "() of a day that the calendar has not "
                                                                     "(year 1 to 9999, month 1 to 12)"};
    return day;
}

std::string Digits(const char* format, int a, int b, int c)
{
    char text[32];
    // A format may use fewer than three numbers, as TIME() does for its hundredths; printf ignores
    // the arguments left over.
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// "20261224": the date as DTOS() writes it, blanks for the empty date.
std::string Sortable(double day)
{
    if (day == 0)
        return std::string(8, ' ');
    const CivilDate date = CivilOf(day);
    return Digits("%04d%02d%02d", date.year, date.month, date.day);
}

Value DateFunction(const Args& args)
{
    if (args.empty())
        return Value::Date(Today());
    // The table can only state a range of 0 to 3 arguments, so one or two are refused here.
    if (args.size() != 3)
        throw ScriptError{kErrorBadArgument, "DATE() takes no argument, or a year, a month and a day"};
    return Value::Date(DayOf(args, 0, "DATE"));
}

Value DateTimeFunction(const Args& args)
{
    // The clock's fraction of a second is dropped, so a datetime taken from it holds whole
    // seconds.
    if (args.empty())
        return Value::DateTime(std::floor(Now()));
    if (args.size() < 3)
        throw ScriptError{kErrorBadArgument, "DATETIME() takes no argument, or a year, a month and a day "
                                             "with an hour, minutes and seconds"};
    // Parts of the time that were not given are 0, so a year, month and day alone mean midnight.
    const int hour = args.size() > 3 ? Part(args, 3, "DATETIME") : 0;
    const int minute = args.size() > 4 ? Part(args, 4, "DATETIME") : 0;
    const int second = args.size() > 5 ? Part(args, 5, "DATETIME") : 0;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw ScriptError{kErrorBadArgument, "DATETIME() of a time that the clock has not"};
    // For 15:04:05 the time adds 54000 + 240 + 5 = 54245 seconds to the start of the day.
    return Value::DateTime(DayOf(args, 0, "DATETIME") * kSecondsPerDay + hour * 3600.0 + minute * 60.0 + second);
}

// TIME([n]): "hh:mm:ss" on a clock of 24 hours; with n, also hundredths.
Value TimeFunction(const Args& args)
{
    // The clock is read once, so the hours, seconds and hundredths belong to the same moment even
    // when a second ends meanwhile.
    const double now = Now();
    const double second = now - std::floor(now / kSecondsPerDay) * kSecondsPerDay;
    const int whole = static_cast<int>(second);
    std::string text = Digits("%02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
    // The hundredths are cut, not rounded: .999 gives ".99", where rounding would need three
    // digits. Only the presence of the argument counts, not its value.
    if (!args.empty())
        text += Digits(".%02d", static_cast<int>((second - whole) * 100), 0, 0);
    return Value::Text(text);
}

Value Seconds(const Args&)
{
    const double now = Now();
    // The seconds since midnight, with their fraction, as a number of width 10 with 3 decimals.
    return Value::Number(now - std::floor(now / kSecondsPerDay) * kSecondsPerDay, 10, 3);
}

// DTOC(d [, 1]): as SET DATE writes it, or with 1 as DTOS() does.
Value DateToText(const Args& args)
{
    const double day = DayArg(args, 0, "DTOC");
    // A second argument other than 1 is accepted and changes nothing.
    if (args.size() > 1 && WholeArg(args, 1, "DTOC") == 1)
        return Value::Text(Sortable(day));
    return Value::Text(DateText(day));
}

// TTOC(t [, n]): 1 "20261224150405", 2 the time alone, 3 "2026-12-24T15:04:05".
Value DateTimeToText(const Args& args)
{
    // A plain date is taken too, as midnight of its day.
    const double second = SecondArg(args, 0, "TTOC");
    const long long form = args.size() > 1 ? WholeArg(args, 1, "TTOC") : 0;
    const double day = std::floor(second / kSecondsPerDay);
    const double ofDay = second - day * kSecondsPerDay;
    const int whole = static_cast<int>(ofDay);
    const std::string clock24 = Digits("%02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
    // The empty datetime is answered before its parts are used, since day 0 is no date to print.
    // Form 1 keeps its width of 14 with blanks, while form 3 gives the same text as no form at
    // all.
    if (second == 0)
        return Value::Text(form == 1 ? std::string(14, ' ') : form == 2 ? ClockText(0) : DateText(0));
    switch (form) {
    case 1:
        return Value::Text(Sortable(day) + Digits("%02d%02d%02d", whole / 3600, whole / 60 % 60, whole % 60));
    case 2:
        return Value::Text(ClockText(ofDay));
    case 3: {
        const CivilDate date = CivilOf(day);
        return Value::Text(Digits("%04d-%02d-%02d", date.year, date.month, date.day) + "T" + clock24);
    }
    // A form other than 1, 2 or 3 gives the date and the time as the settings shape them.
    default:
        return Value::Text(DateText(day) + " " + ClockText(ofDay));
    }
}

Value YearMonthDay(const Args& args, const char* function, char part)
{
    const double day = DayArg(args, 0, function);
    // The empty date has no parts, so YEAR(), MONTH() and DAY() give 0 for it instead of an error.
    if (day == 0)
        return Value::Number(0);
    const CivilDate date = CivilOf(day);
    return Value::Number(part == 'y' ? date.year : part == 'm' ? date.month : date.day);
}

Value ClockPart(const Args& args, const char* function, int divisor, int modulus)
{
    // A plain date is refused here, although the functions that go through DayArg accept both
    // kinds.
    if (!args[0].IsDateTime())
        throw ScriptError{kErrorBadArgument, ArgumentName(0, function) + " must be a datetime"};
    const double ofDay = args[0].number - std::floor(args[0].number / kSecondsPerDay) * kSecondsPerDay;
    // The divisor turns seconds into the wanted unit and the modulus drops the larger ones. At
    // second 54245 of the day, HOUR gives 54245 / 3600 = 15, MINUTE 904 % 60 = 4 and SEC 54245 %
    // 60 = 5.
    return Value::Number(static_cast<int>(ofDay) / divisor % modulus);
}

// DOW(d [, first]): 1 to 7, Sunday first unless `first` says otherwise.
int DayOfWeek(double day, int first)
{
    // Julian day 0 was a Monday: (day + 1) % 7 is 0 on Sundays.
    const int sundayBased = static_cast<int>(std::fmod(day + 1, 7.0));
    // `first` must be from 1 to 7; adding 7 keeps the left side of % from going negative. With
    // first 2 (Monday), a Sunday gives (0 - 1 + 7) % 7 + 1 = 7 and a Monday gives 1.
    return (sundayBased - (first - 1) + 7) % 7 + 1;
}

// Sunday must stay at the front: CDOW() looks up DayOfWeek(day, 1) - 1. The names are English
// whatever the settings.
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March", "April", "May", "June", "July",
                                   "August", "September", "October", "November", "December"};

Value GoMonth(const Args& args)
{
    const double day = DayArg(args, 0, "GOMONTH");
    if (day == 0)
        return Value::Date(0);
    const CivilDate date = CivilOf(day);
    // Months are counted from year 0 so that a move carries into the year: December 2026 plus 3 is
    // 2026 * 12 + 11 + 3 = 24326, which splits into year 2027 and month 3. The sum is long long
    // because the shift alone may fill 32 bits.
    const long long months = date.year * 12LL + (date.month - 1) + WholeArg(args, 1, "GOMONTH");
    const int year = static_cast<int>(months / 12), month = static_cast<int>(months % 12) + 1;
    // The last day of a shorter month stands for a day it has not.
    for (int d = date.day; d >= 28; --d) {
        // January 31 moved by one month tries 31, 30, 29 and then 28, and takes the first that
        // February has in that year.
        if (DayNumber(year, month, d) != 0)
            return Value::Date(DayNumber(year, month, d));
    }
    // Days below 28 skip the loop and are worked out here. A later day gets here only when even
    // the 28th was refused, which means the year is out of range, so the result is 0 again.
    const double moved = DayNumber(year, month, date.day);
    if (moved == 0)
        throw ScriptError{kErrorBadArgument, "GOMONTH() goes beyond the years 1 to 9999"};
    return Value::Date(moved);
}

// CTOD(text): a date written in the order SET DATE gives; the empty date
// for a text that is none.
Value TextToDate(const Args& args)
{
    const std::string& text = TextArg(args, 0, "CTOD");
    int numbers[3] = {0, 0, 0};
    int count = 0;
    size_t at = 0;
    while (at < text.size() && count < 3) {
        // Whatever is not a digit only separates numbers, so any punctuation will do. The cast
        // matters because isdigit is undefined for negative char values.
        if (std::isdigit(static_cast<unsigned char>(text[at]))) {
            int number = 0;
            // The bound keeps the number from overflowing by ending it after six digits at most.
            // "20261224" is therefore read as 202612 and 24, only two numbers, and gives the empty
            // date.
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && number < 100000)
                number = number * 10 + (text[at++] - '0');
            numbers[count++] = number;
        } else {
            ++at;
        }
    }
    // Reading ends at the third number, so a time written after the date is ignored.
    if (count < 3)
        return Value::Date(0);
    const std::string& order = Settings().date;
    int year, month, day;
    if (order == "ANSI" || order == "JAPAN" || order == "YMD") {
        year = numbers[0], month = numbers[1], day = numbers[2];
    } else if (order == "AMERICAN" || order == "USA" || order == "MDY") {
        month = numbers[0], day = numbers[1], year = numbers[2];
    } else {
        // Every setting not named above is read as day, month, year.
        day = numbers[0], month = numbers[1], year = numbers[2];
    }
    // Two digits of a year are of the century of SET CENTURY TO (the
    // host's default: 19, ROLLOVER 0), or of the next below its rollover.
    if (year < 100)
        year += (Settings().centuryOfTwoDigits + (year < Settings().rollover ? 1 : 0)) * 100;
    // A day that does not exist gives 0, the empty date, without the error that DATE() raises.
    // With a century of 19 and a rollover of 50, the year 26 has become 2026 by now and 76 has
    // become 1976.
    return Value::Date(DayNumber(year, month, day));
}

// CAST calls TTOD, CTOD and DTOT by name with one value and does not test whether they were found,
// so these rows must keep their names and a body of values alone.
const std::vector<Builtin> kDateBuiltins = {
    {"CDOW", 1, 1, [](const Args& a) {
         const double day = DayArg(a, 0, "CDOW");
         // Without the test for 0 the empty date would be named Monday, the weekday of day 0.
         return Value::Text(day == 0 ? "" : kDayNames[DayOfWeek(day, 1) - 1]);
     }},
    {"CMONTH", 1, 1, [](const Args& a) {
         const double day = DayArg(a, 0, "CMONTH");
         return Value::Text(day == 0 ? "" : kMonthNames[CivilOf(day).month - 1]);
     }},
    {"CTOD", 1, 1, TextToDate},
    {"DATE", 0, 3, DateFunction},
    {"DATETIME", 0, 6, DateTimeFunction},
    {"DAY", 1, 1, [](const Args& a) { return YearMonthDay(a, "DAY", 'd'); }},
    {"DOW", 1, 2, [](const Args& a) {
         const double day = DayArg(a, 0, "DOW");
         const long long first = a.size() > 1 ? WholeArg(a, 1, "DOW") : 1;
         // The range is checked even for the empty date; 0 is allowed and then treated as 1, a
         // week that starts on Sunday.
         if (first < 0 || first > 7)
             throw ScriptError{kErrorBadArgument, ArgumentName(1, "DOW") + " must be from 0 to 7"};
         return Value::Number(day == 0 ? 0 : DayOfWeek(day, first == 0 ? 1 : static_cast<int>(first)));
     }},
    {"DTOC", 1, 2, DateToText},
    {"DTOS", 1, 1, [](const Args& a) { return Value::Text(Sortable(DayArg(a, 0, "DTOS"))); }},
    {"DTOT", 1, 1, [](const Args& a) { return Value::DateTime(DayArg(a, 0, "DTOT") * kSecondsPerDay); }},
    {"GOMONTH", 2, 2, GoMonth},
    {"HOUR", 1, 1, [](const Args& a) { return ClockPart(a, "HOUR", 3600, 24); }},
    {"MINUTE", 1, 1, [](const Args& a) { return ClockPart(a, "MINUTE", 60, 60); }},
    {"MONTH", 1, 1, [](const Args& a) { return YearMonthDay(a, "MONTH", 'm'); }},
    {"SEC", 1, 1, [](const Args& a) { return ClockPart(a, "SEC", 1, 60); }},
    {"SECONDS", 0, 0, Seconds},
    {"TIME", 0, 1, TimeFunction},
    {"TTOC", 1, 2, DateTimeToText},
    {"TTOD", 1, 1, [](const Args& a) { return Value::Date(DayArg(a, 0, "TTOD")); }},
    {"YEAR", 1, 1, [](const Args& a) { return YearMonthDay(a, "YEAR", 'y'); }},
};

}  // namespace

const std::vector<Builtin>& DateBuiltins()
{
    return kDateBuiltins;
}
