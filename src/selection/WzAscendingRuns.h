#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

/// Sorts a range that is made of a few long ascending runs, as a drawing's entities come by id, by draw order or by
/// handle: merging the runs pairwise costs a few passes over the range, where a sort that does not look at the order
/// it is given makes many. Stable; any order is sorted, at worst as a merge sort would.
template <class RandomIt, class Less>
void SortAscendingRuns(RandomIt first, RandomIt last, Less less)
{
    // Where each run ends: a step down begins the next.
    std::vector<std::ptrdiff_t> runEnds;
    const std::ptrdiff_t count = last - first;
    for (std::ptrdiff_t i = 1; i < count; ++i)
    {
        if (less(first[i], first[i - 1]))
            runEnds.push_back(i);
    }
    runEnds.push_back(count);

    while (runEnds.size() > 1)
    {
        std::vector<std::ptrdiff_t> mergedEnds;
        std::ptrdiff_t begin = 0;
        for (std::size_t run = 0; run + 1 < runEnds.size(); run += 2)
        {
            std::inplace_merge(first + begin, first + runEnds[run], first + runEnds[run + 1], less);
            begin = mergedEnds.emplace_back(runEnds[run + 1]);
        }
        if (runEnds.size() % 2 != 0)
            mergedEnds.push_back(runEnds.back());
        runEnds = std::move(mergedEnds);
    }
}
