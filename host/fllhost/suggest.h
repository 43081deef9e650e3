// The nearest known name to a misspelt one, for messages that lead to the
// fix ("did you mean STRTRAN?").
#pragma once

#include <string>
#include <vector>

// The candidate (upper case) closest to `name` by edits of one character
// (an insertion, a deletion, a change, or two neighbours swapped), if it
// is close enough to be a slip: at most one edit for names of up to four
// letters, two for longer ones. "" when none is.
std::string NearestName(const std::string& name, const std::vector<std::string>& candidates);
// " (did you mean X?)", or "" when no candidate is near.
std::string DidYouMean(const std::string& name, const std::vector<std::string>& candidates);
