/*
 * Turns window messages into lines of text and compares recorded lines with expected ones.
 * HostLog::Message writes a message as words with blanks between them and hands the line to
 * Append; Since and Filtered return copies of stored lines. LineMatches compares two lines word by
 * word with wildcards, and both SequenceMatches and DescribeSequences rest on it, so the table
 * marks a difference by the same rule that made the comparison fail.
 */
#include "host/host_log.h"

#include <cstdio>
#include <sstream>

namespace {

struct NamedMessage {
    UINT number;
    const char* name;
};

const NamedMessage kMessageNames[] = {
    {WM_NULL, "WM_NULL"},
    {WM_CREATE, "WM_CREATE"},
    {WM_DESTROY, "WM_DESTROY"},
    {WM_MOVE, "WM_MOVE"},
    {WM_SIZE, "WM_SIZE"},
    {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"},
    {WM_PAINT, "WM_PAINT"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_ERASEBKGND, "WM_ERASEBKGND"},
    {WM_SYSCOLORCHANGE, "WM_SYSCOLORCHANGE"},
    {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
    {WM_SETTINGCHANGE, "WM_SETTINGCHANGE"},
    {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
    {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
    {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
    {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
    {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
    {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
    {WM_NCHITTEST, "WM_NCHITTEST"},
    {WM_NCPAINT, "WM_NCPAINT"},
    {WM_NCACTIVATE, "WM_NCACTIVATE"},
    {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
    {WM_NCRBUTTONDOWN, "WM_NCRBUTTONDOWN"},
    {WM_NCMBUTTONDOWN, "WM_NCMBUTTONDOWN"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_CHAR, "WM_CHAR"},
    {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
    {WM_SYSKEYUP, "WM_SYSKEYUP"},
    {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
    {WM_TIMER, "WM_TIMER"},
    {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_USER, "WM_USER"},
};

// Any run of white space parts two words, so spacing plays no role in a comparison, and a blank
// line has no words.
std::vector<std::string> Tokens(const std::string& line)
{
    std::vector<std::string> tokens;
    std::istringstream in(line);
    std::string token;
    while (in >> token)
        tokens.push_back(token);
    return tokens;
}

}  // namespace

// Lower case without leading zeros, so 255 is "0xff"; expected lines must spell numbers the same
// way, as words are compared as text.
std::string Hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(value));
    return text;
}

std::string MessageName(UINT message)
{
    for (const NamedMessage& named : kMessageNames) {
        if (named.number == message)
            return named.name;
    }
    // A number that is not in the table still gives exactly one word, which keeps the later words
    // of a log line in their places.
    return Hex(message);
}

void HostLog::Message(const std::string& window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the low 32 bits of each parameter are logged, so in a 64-bit process a pointer or
    // handle loses its upper half; -1 shows as 0xffffffff.
    Append("message " + window + " " + MessageName(message) + " " +
           Hex(static_cast<uint32_t>(wParam)) + " " + Hex(static_cast<uint32_t>(lParam)));
}

std::vector<std::string> HostLog::Since(size_t from) const
{
    // Also keeps the iterator below within the lines when from lies past the end.
    if (from >= lines_.size())
        return {};
    return std::vector<std::string>(lines_.begin() + static_cast<ptrdiff_t>(from), lines_.end());
}

std::vector<std::string> HostLog::Filtered(const std::vector<std::string>& prefixes) const
{
    return StartingWith(lines_, prefixes);
}

std::vector<std::string> StartingWith(const std::vector<std::string>& lines,
                                      const std::vector<std::string>& prefixes)
{
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        for (const std::string& prefix : prefixes) {
            if (line.compare(0, prefix.size(), prefix) == 0) {
                kept.push_back(line);
                // A line that fits several prefixes is kept once, and the lines stay in their
                // order.
                break;
            }
        }
    }
    return kept;
}

// In the expected line "*" stands for exactly one word and a closing "..." for any rest, even
// none: "message main ..." matches "message main WM_SIZE 0x0 0x0". Elsewhere "..." is an ordinary
// word.
bool LineMatches(const std::string& expected, const std::string& actual)
{
    const std::vector<std::string> want = Tokens(expected);
    const std::vector<std::string> got = Tokens(actual);
    for (size_t i = 0; i < want.size(); ++i) {
        if (want[i] == "..." && i + 1 == want.size())
            return true;
        if (i >= got.size())
            return false;
        if (want[i] != "*" && want[i] != got[i])
            return false;
    }
    // All expected words have matched by now; the sizes differ only when the actual line has words
    // left over.
    return want.size() == got.size();
}

bool SequenceMatches(const std::vector<std::string>& expected,
                     const std::vector<std::string>& actual)
{
    if (expected.size() != actual.size())
        return false;
    for (size_t i = 0; i < expected.size(); ++i) {
        if (!LineMatches(expected[i], actual[i]))
            return false;
    }
    return true;
}

std::string DescribeSequences(const std::vector<std::string>& expected,
                              const std::vector<std::string>& actual)
{
    std::ostringstream out;
    bool marked = false;
    const size_t rows = expected.size() > actual.size() ? expected.size() : actual.size();
    out << "  #  expected  |  actual\n";
    for (size_t i = 0; i < rows; ++i) {
        const std::string want = i < expected.size() ? expected[i] : "(nothing)";
        const std::string got = i < actual.size() ? actual[i] : "(nothing)";
        // Both bounds are tested because an expected "*" would otherwise match the filler
        // "(nothing)".
        const bool same = i < expected.size() && i < actual.size() && LineMatches(want, got);
        // Only the first differing row gets the mark, as one missing line shifts all the rows
        // after it.
        out << (same || marked ? "   " : ">> ") << i << "  " << want << "  |  " << got << "\n";
        if (!same)
            marked = true;
    }
    return out.str();
}

void HostLog::Echo(const std::string& line)
{
    std::printf("  | %s\n", line.c_str());
    // Flushed line by line, so what was echoed is not left in the buffer if the process ends
    // abruptly.
    std::fflush(stdout);
}
