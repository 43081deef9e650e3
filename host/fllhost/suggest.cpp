/*
 * Scores each candidate against the name with an edit-distance table and turns the nearest one
 * within a length-based limit into a hint. Letters are compared exactly, so both sides must be in
 * the same case.
 */
#include "host/fllhost/suggest.h"

#include <algorithm>

namespace {

// Edits between two names, transpositions counting one (optimal string
// alignment distance).
size_t Distance(const std::string& a, const std::string& b)
{
    // d[i][j] is the distance between the first i characters of a and the first j of b; row and
    // column 0 stand for an empty prefix.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // A swap of neighbours: EXCAT to EXACT costs 1 here, where two changes would cost 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

std::string NearestName(const std::string& name, const std::vector<std::string>& candidates)
{
    const size_t allowed = name.size() <= 4 ? 1 : 2;
    std::string best;
    // One past the limit, so the strict comparison below rejects distant candidates and keeps the
    // earliest of equals.
    size_t bestDistance = allowed + 1;
    for (const std::string& candidate : candidates) {
        if (candidate == name)
            continue;
        const size_t distance = Distance(name, candidate);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

std::string DidYouMean(const std::string& name, const std::vector<std::string>& candidates)
{
    const std::string nearest = NearestName(name, candidates);
    return nearest.empty() ? std::string() : " (did you mean " + nearest + "?)";
}
