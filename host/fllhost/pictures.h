// TRANSFORM()'s pictures, as the host writes them: for numbers a template
// of digit places (9 or #) with a point and thousands separators, and the
// picture functions @B @L @Z @( @$ @0 before it; for texts @! and @R.
#pragma once

#include <string>

// Throws ScriptError (11) for a picture function fllhost leaves out.
std::string NumberWithPicture(double number, const std::string& defaultText, const std::string& picture);
// A text in a picture: @! makes its letters capitals; with @R each place of
// the template (X 9 # A N L Y !, ! making its letter a capital) takes the
// text's next character, blank once the text has run out, and the
// template's other characters stand between them:
// TRANSFORM("4155551234", "@R (999) 999-9999") is "(415) 555-1234".
std::string TextWithPicture(const std::string& text, const std::string& picture);
