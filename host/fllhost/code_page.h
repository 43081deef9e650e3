// The letters of the host's code page, Windows-1252 (Western European),
// which the functions of texts use for case: UPPER("été") is "ÉTÉ" and
// ISALPHA("é") is .T., whatever code page Windows itself has. Names of
// variables and procedures keep the plain A to Z of the lexer.
#pragma once

#include <string>

bool IsLetter(unsigned char c);
bool IsCapital(unsigned char c);
bool IsSmallLetter(unsigned char c);
// The text with each letter made a capital, or a small letter; a letter
// with no other case in the code page (ß, µ, ƒ) stays as it is.
std::string Capitals(const std::string& text);
std::string SmallLetters(const std::string& text);
char CapitalOf(char c);
char SmallLetterOf(char c);
