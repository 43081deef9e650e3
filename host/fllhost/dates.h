// Dates and datetimes of the host language: a date is a day number (the
// Julian day, 0 for the empty date), a datetime the seconds since the
// start of Julian day 0 (0 for the empty datetime). Their text follows SET
// DATE, SET CENTURY, SET HOURS and SET SECONDS.
#pragma once

#include <string>

#include "host/fllhost/value.h"

struct CivilDate {
    int year, month, day;
};

constexpr double kSecondsPerDay = 86400;

// The day number of a date of the calendar; 0 when there is no such date
// (month 13, February 30, years outside 1 to 9999).
double DayNumber(int year, int month, int day);
CivilDate CivilOf(double dayNumber);
// The date as SET DATE and SET CENTURY write it ("12/24/26"), blanks and
// separators for the empty date.
std::string DateText(double dayNumber);
// The time of day as SET HOURS and SET SECONDS write it ("03:04:05 PM").
std::string ClockText(double secondsOfDay);
// The text of a date or datetime value as the host's ? prints it.
std::string DateValueText(const Value& value);
// Today and now, from the local clock.
double Today();
double Now();

inline bool IsDateKind(const Value& value)
{
    return value.IsDate() || value.IsDateTime();
}
// "+" and "-" with a date or datetime: days are added to a date, seconds to
// a datetime; two dates (or two datetimes) give the days (seconds) between
// them. Anything else is error 107.
Value DateArithmetic(const std::string& op, const Value& left, const Value& right);
