#pragma once
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

class TPartMuz;
class TTreeDataResult;

// Where the bars of a played-order node lie for a walk over the whole tree:
// the parts from the node's part up to the top, and for each repeat among
// them the repetitions in which the node can be met. Everything else the
// walk passes over without playing a bar, so it can reckon it instead.
class TResultPath {
public:
    explicit TResultPath(const TTreeDataResult& result);

    // Whether the node's part lies in the part (or is it).
    bool Holds(const TPartMuz* part) const { return Parts.count(part) != 0; }
    // The first and last repetition of the repeat in which the node can be
    // met; first above last when it is met in none.
    std::pair<int32_t, int32_t> Repetitions(const TPartMuz& loop) const;

private:
    std::unordered_set<const TPartMuz*> Parts;
    std::unordered_map<const TPartMuz*, std::pair<int32_t, int32_t>> Ranges;
};
