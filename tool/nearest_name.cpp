#include "tool/nearest_name.h"

#include <algorithm>

namespace velmora::tool {

std::size_t editDistance(std::string_view a, std::string_view b)
{
    // Rows of the distances between the prefixes of a and b; the row before
    // the previous one gives a swap of neighbours.
    std::vector<std::size_t> beforePrevious(b.size() + 1);
    std::vector<std::size_t> previous(b.size() + 1);
    std::vector<std::size_t> current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t changed = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + changed});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], beforePrevious[j - 2] + 1);
        }
        std::swap(beforePrevious, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

std::optional<std::string> nearestName(std::string_view typed, const std::vector<std::string>& names)
{
    const std::size_t letters = typed.size() - std::min(typed.find_first_not_of('-'), typed.size());
    const std::size_t near = letters <= 2 ? 0 : letters <= 5 ? 1 : 2;
    std::optional<std::string> nearest;
    std::size_t fewest = near + 1;
    for (const std::string& name : names) {
        const std::size_t edits = editDistance(typed, name);
        if (edits < fewest) {
            fewest = edits;
            nearest = name;
        }
    }
    return nearest;
}

} // namespace velmora::tool
