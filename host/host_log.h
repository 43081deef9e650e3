// One ordered record of everything that happens between the stand-in host and
// a library: the services the library asks for, the calls the host makes,
// and the messages that test windows receive. Each entry is one line of
// space-separated tokens, so that a test can state an expected sequence as a
// table of lines and compare it with the recorded one.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class HostLog {
public:
    void Append(std::string line)
    {
        if (echo)
            Echo(line);
        if (observer)
            observer(line);
        lines_.push_back(std::move(line));
    }
    void Note(const std::string& text) { Append("note " + text); }
    // "message <window> <name> <wParam> <lParam>", numbers in hex.
    void Message(const std::string& window, UINT message, WPARAM wParam, LPARAM lParam);

    const std::vector<std::string>& Lines() const { return lines_; }
    size_t Size() const { return lines_.size(); }
    void Clear() { lines_.clear(); }
    // The lines from index `from` on.
    std::vector<std::string> Since(size_t from) const;
    // Only the lines that start with one of the prefixes (StartingWith).
    std::vector<std::string> Filtered(const std::vector<std::string>& prefixes) const;

    // Set to have every appended line echoed to stdout as it arrives.
    bool echo = false;
    // Set to be handed every appended line as it arrives.
    std::function<void(const std::string&)> observer;

private:
    static void Echo(const std::string& line);
    std::vector<std::string> lines_;
};

// A readable name for a window message ("WM_MOVE"), or its number in hex.
std::string MessageName(UINT message);
std::string Hex(uint32_t value);

// The lines that start with one of the prefixes, in order.
std::vector<std::string> StartingWith(const std::vector<std::string>& lines,
                                      const std::vector<std::string>& prefixes);

// True when `actual` matches `expected` token by token; a "*" token in an
// expected line matches any one token, and a trailing "..." any rest.
bool LineMatches(const std::string& expected, const std::string& actual);
bool SequenceMatches(const std::vector<std::string>& expected,
                     const std::vector<std::string>& actual);
// Both sides side by side, the first mismatching line marked.
std::string DescribeSequences(const std::vector<std::string>& expected,
                              const std::vector<std::string>& actual);
