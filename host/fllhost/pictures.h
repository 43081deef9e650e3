// TRANSFORM()'s pictures for numbers, as the host writes them: a template
// of digit places (9 or #) with a point and thousands separators, and the
// picture functions @B @L @Z @( @$ @0 before it.
#pragma once

#include <string>

// Throws ScriptError (11) for a picture function fllhost leaves out.
std::string NumberWithPicture(double number, const std::string& defaultText, const std::string& picture);
