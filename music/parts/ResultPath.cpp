#include "music/parts/ResultPath.h"

#include "music/parts/LoopPartMuz.h"
#include "music/parts/TreeDataResult.h"

#include <algorithm>

TResultPath::TResultPath(const TTreeDataResult& result)
{
    for (const TPartMuz* part = result.GetPartMuz(); part; part = part->GetParent())
        Parts.insert(part);
    // A node stands for its part in its repetitions of the nearest repeat
    // above, and only inside its parent node's part in that one's.
    for (const TTreeDataResult* node = &result; node && node->GetPartMuz(); node = node->GetParentResult()) {
        const TPartMuz* parent = node->GetPartMuz()->GetParent();
        const TPartMuz* loop = parent ? parent->GetEnclosingLoop() : nullptr;
        if (!loop)
            continue;
        auto [at, added] = Ranges.try_emplace(loop, node->GetCount(), node->GetLastCount());
        if (!added)
            at->second = {std::max(at->second.first, node->GetCount()),
                          std::min(at->second.second, node->GetLastCount())};
    }
}

std::pair<int32_t, int32_t> TResultPath::Repetitions(const TPartMuz& loop) const
{
    const auto at = Ranges.find(&loop);
    return at != Ranges.end() ? at->second : std::pair<int32_t, int32_t>{1, 0};
}
