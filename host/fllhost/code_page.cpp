#include "host/fllhost/code_page.h"

namespace {

// Each byte's kind and its letter of the other case (itself when none).
struct Letters {
    enum Kind : unsigned char { None, Capital, Small, Uncased };
    Kind kind[256] = {};
    unsigned char other[256] = {};

    Letters()
    {
        for (int c = 0; c < 256; ++c)
            other[c] = static_cast<unsigned char>(c);
        for (int c = 'A'; c <= 'Z'; ++c)
            Pair(c, c + 32);
        // À to Þ and à to þ, but for × and ÷.
        for (int c = 0xC0; c <= 0xDE; ++c) {
            if (c != 0xD7)
                Pair(c, c + 32);
        }
        Pair(0x8A, 0x9A);  // Š š
        Pair(0x8C, 0x9C);  // Œ œ
        Pair(0x8E, 0x9E);  // Ž ž
        Pair(0x9F, 0xFF);  // Ÿ ÿ
        // Small letters that have no capital here: ƒ, µ, ß.
        for (int c : {0x83, 0xB5, 0xDF})
            kind[c] = Small;
        // The ordinal indicators ª and º are letters of neither case.
        for (int c : {0xAA, 0xBA})
            kind[c] = Uncased;
    }
    void Pair(int capital, int small)
    {
        kind[capital] = Capital;
        kind[small] = Small;
        other[capital] = static_cast<unsigned char>(small);
        other[small] = static_cast<unsigned char>(capital);
    }
};

const Letters& Table()
{
    static const Letters table;
    return table;
}

}  // namespace

bool IsLetter(unsigned char c)
{
    return Table().kind[c] != Letters::None;
}

bool IsCapital(unsigned char c)
{
    return Table().kind[c] == Letters::Capital;
}

bool IsSmallLetter(unsigned char c)
{
    return Table().kind[c] == Letters::Small;
}

char CapitalOf(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return static_cast<char>(IsSmallLetter(u) ? Table().other[u] : u);
}

char SmallLetterOf(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return static_cast<char>(IsCapital(u) ? Table().other[u] : u);
}

std::string Capitals(const std::string& text)
{
    std::string result = text;
    for (char& c : result)
        c = CapitalOf(c);
    return result;
}

std::string SmallLetters(const std::string& text)
{
    std::string result = text;
    for (char& c : result)
        c = SmallLetterOf(c);
    return result;
}
