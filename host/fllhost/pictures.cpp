/*
 * Formats numbers and texts by a picture string, which one shared helper splits into function
 * codes and a template. For numbers the codes become flags, the digits are laid into the template,
 * and the finished string then passes through blanking, currency sign, parentheses and
 * left-justification in that order, each step working on the result of the one before. Texts
 * follow a shorter path that copies characters into the template's places. An unknown code raises
 * ScriptError before any output is built, and no state is kept between calls.
 */
#include "host/fllhost/pictures.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "host/fllhost/builtin_arguments.h"
#include "host/fllhost/code_page.h"
#include "host/fllhost/lexer.h"
#include "host/fllhost/script_error.h"
#include "host/fllhost/value.h"

namespace {

// Template() reads only zeros and parentheses; NumberWithPicture() applies the others to the
// finished text.
struct Functions {
    bool left = false;         // @B: left-justified
    bool zeros = false;        // @L: leading zeros
    bool blankZero = false;    // @Z: blanks for zero
    bool parentheses = false;  // @(: a negative number in parentheses
    bool currency = false;     // @$: the currency symbol before the number
    bool hex = false;          // @0: hex
};

bool IsDigitPlace(char c)
{
    return c == '9' || c == '#';
}

// The number laid into the template, or the template's width of asterisks
// when its whole part (and sign) does not fit.
std::string Template(double number, const std::string& picture, const Functions& functions)
{
    const size_t point = picture.find('.');
    int decimals = 0;
    if (point != std::string::npos) {
        for (size_t i = point + 1; i < picture.size(); ++i)
            decimals += IsDigitPlace(picture[i]) ? 1 : 0;
    }
    // With @( the minus is left out here and takes no digit place; NumberWithPicture() adds the
    // parentheses afterwards.
    const bool negative = number < 0 && !functions.parentheses;
    std::string digits = FixedDecimals(std::fabs(number), decimals);
    const size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : digits.substr(dot + 1);
    if (whole == "0" && decimals > 0)
        whole.clear();  // .50 rather than 0.50 when the template has no place for it
    const size_t end = point == std::string::npos ? picture.size() : point;
    size_t places = 0;
    for (size_t i = 0; i < end; ++i)
        places += IsDigitPlace(picture[i]) ? 1 : 0;
    // The zero returns when a place can hold it: 0.5 gives "0.50" in "9.99" but ".50" in ".99".
    // With @L the fill loop writes the zeros itself.
    if (whole.empty() && places > 0 && decimals > 0 && !functions.zeros)
        whole = "0";
    // The sign needs a digit place of its own: 1234 fits "9,999", but -1234 needs five places and
    // gives "*****". The loops below rely on this check to have room for each digit and the sign.
    if (whole.size() + (negative ? 1 : 0) > places)
        return std::string(picture.size(), '*');
    std::string result = picture;
    // The whole part, from the point to the left.
    size_t next = whole.size();
    bool signDone = !negative;
    bool digitsLeft = true;
    // Digits are used up from the right, then the sign takes the next free place and the rest turn
    // blank. A comma with no digits left to its left is blanked too: -42 in "9,999" becomes "
    // -42".
    for (size_t i = end; i-- > 0;) {
        const char c = picture[i];
        if (IsDigitPlace(c)) {
            if (next > 0) {
                result[i] = whole[--next];
            } else if (!signDone && !functions.zeros) {
                result[i] = '-';
                signDone = true;
            } else {
                result[i] = functions.zeros ? '0' : ' ';
            }
            digitsLeft = next > 0;
        } else if (c == ',') {
            result[i] = digitsLeft || functions.zeros ? ',' : ' ';
        }
    }
    // Only @L gets here with the sign still open. The fit check left at least one padding zero in
    // front, and the minus replaces it: -42 in "9999" goes from "0042" to "-042".
    if (!signDone)
        result[result.find_first_of("0123456789")] = '-';
    // The decimals, from the point to the right.
    if (point != std::string::npos) {
        // The fraction was made with as many decimals as there are places after the point, so
        // taken stays within it.
        size_t taken = 0;
        for (size_t i = point + 1; i < picture.size(); ++i) {
            if (IsDigitPlace(picture[i]))
                result[i] = fraction[taken++];
        }
    }
    return result;
}

// A picture's functions (the letters after "@" up to a blank, in
// capitals) and its template (what follows the blank, or the whole picture
// when it has no functions).
void SplitPicture(const std::string& picture, std::string& codes, std::string& pattern)
{
    codes.clear();
    pattern = picture;
    if (pattern.empty() || pattern[0] != '@')
        return;
    const size_t space = pattern.find(' ');
    // For "@LZ 999" the blank is at 3, so the two characters after "@" are the codes. Only the
    // codes are put in capitals; the template keeps its case.
    codes = Upper(pattern.substr(1, space == std::string::npos ? std::string::npos : space - 1));
    pattern = space == std::string::npos ? "" : pattern.substr(space + 1);
}

}  // namespace

std::string NumberWithPicture(double number, const std::string& defaultText, const std::string& picture)
{
    Functions functions;
    std::string codes, pattern;
    SplitPicture(picture, codes, pattern);
    for (char code : codes) {
        switch (code) {
        case 'B': functions.left = true; break;
        case 'L': functions.zeros = true; break;
        case 'Z': functions.blankZero = true; break;
        case '(': functions.parentheses = true; break;
        case '$': functions.currency = true; break;
        case '0': functions.hex = true; break;
        default:
            throw ScriptError{kErrorBadArgument, std::string("the picture function @") + code +
                                                     " of TRANSFORM() is not part of fllhost's language "
                                                     "(it knows @B, @L, @Z, @(, @$ and @0 for numbers)"};
        }
    }
    // Hex ignores the template and the other functions. "0x", eight digits and the terminator need
    // 11 of the 16 bytes.
    if (functions.hex) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(static_cast<uint32_t>(Whole(number))));
        return text;
    }
    std::string text = pattern.empty() ? defaultText : Template(number, pattern, functions);
    // The number itself is tested, not its rounded text: 0.001 in "9.99" still shows "0.00".
    if (functions.blankZero && number == 0)
        return std::string(pattern.empty() ? 0 : text.size(), ' ');
    // The sign takes the last leading blank, so "  42" becomes " $42" at the same width; without a
    // leading blank the text grows by one.
    if (functions.currency) {
        const size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos || first == 0)
            text = "$" + text;
        else
            text[first - 1] = '$';
    }
    if (functions.parentheses && number < 0)
        text = "(" + text + ")";
    // The width is measured before the blanks are cut, so with a template they move to the right
    // end: "  42" becomes "42  ". Default text is only trimmed.
    if (functions.left) {
        const size_t first = text.find_first_not_of(' ');
        const size_t width = text.size();
        text = first == std::string::npos ? "" : text.substr(first);
        text.resize(pattern.empty() ? text.size() : width, ' ');
    }
    return text;
}

std::string TextWithPicture(const std::string& text, const std::string& picture)
{
    bool capitals = false;
    bool inserts = false;
    std::string codes, pattern;
    SplitPicture(picture, codes, pattern);
    for (char code : codes) {
        if (code == '!')
            capitals = true;
        else if (code == 'R')
            inserts = true;
        else
            throw ScriptError{kErrorBadArgument, std::string("the picture function @") + code +
                                                     " of TRANSFORM() is not part of fllhost's language "
                                                     "(it knows @! and @R for texts)"};
    }
    // Without a template @R has no effect.
    if (pattern.empty())
        return capitals ? Capitals(text) : text;
    if (!inserts)
        throw ScriptError{kErrorBadArgument, "TRANSFORM() lays a text into a template with @R here "
                                             "(\"@R (999) 999-9999\")"};
    std::string result;
    size_t next = 0;
    for (char place : pattern) {
        if (std::strchr("X9#ANLY!", place) == nullptr) {
            result += place;
            continue;
        }
        // Characters beyond the last place are dropped. The place's letter does not check what it
        // takes: an A accepts a digit.
        const char taken = next < text.size() ? text[next++] : ' ';
        result += capitals || place == '!' ? CapitalOf(taken) : taken;
    }
    return result;
}
