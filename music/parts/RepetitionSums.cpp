#include "music/parts/RepetitionSums.h"

#include "music/parts/PartTiming.h"
#include "music/parts/PartWalk.h"
#include "music/parts/SelectPartItem.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace PartWalk;

namespace {

// The whole notes of bars, each times the tempo factors between it and the
// part summed, kept apart by the place in its bar at which a bar's tempo is
// asked (its middle): a part above whose tempo changes asks its factor
// there, plus where the pass has come to in it.
class TBarWeights {
public:
    void Add(double at, double weight) { AddScaled({{at, weight}}, [](double) { return 1.0; }); }
    // Adds every weight of other times scale (its place).
    template <class Scale>
    void AddScaled(const TBarWeights& other, Scale scale)
    {
        AddScaled(other.Points, scale);
    }
    template <class Fn>
    void ForEach(Fn fn) const
    {
        for (const auto& [at, weight] : Points)
            fn(at, weight);
    }

private:
    using TPoints = std::vector<std::pair<double, double>>;

    template <class Scale>
    void AddScaled(const TPoints& other, Scale scale)
    {
        TPoints merged;
        merged.reserve(Points.size() + other.size());
        auto mine = Points.begin();
        for (const auto& [at, weight] : other) {
            while (mine != Points.end() && mine->first < at)
                merged.push_back(*mine++);
            const double added = weight * scale(at);
            if (mine != Points.end() && mine->first == at)
                merged.emplace_back(at, (mine++)->second + added);
            else
                merged.emplace_back(at, added);
        }
        merged.insert(merged.end(), mine, Points.end());
        Points = std::move(merged);
    }

    TPoints Points; // by place
};

// One pass below a repeat or turns part: the parts played one after another
// (through sequences), how long they are, their bars' weights, and the same
// weights times where their part begins in the pass.
struct TPassSum {
    double Length = 0;
    TBarWeights Weights;
    TBarWeights Placed;

    void AddPart(double length, const TBarWeights& weights, bool withWeights)
    {
        if (withWeights) {
            const double start = Length;
            Placed.AddScaled(weights, [start](double) { return start; });
            Weights.AddScaled(weights, [](double) { return 1.0; });
        }
        Length += length;
    }
};

// A part's own factor y whole notes into its pass: the reciprocal of its
// speed goes linearly from its start to its end.
struct TOwnFactor {
    double Start;
    double Slope = 0;

    TOwnFactor(const TPartMuz& part, double length) : Start(1.0 / part.GetTempoStart().GetValue())
    {
        const double end = 1.0 / part.GetTempoEnd().GetValue();
        if (part.GetTempoStart().GetValue() != part.GetTempoEnd().GetValue() && length != 0.0)
            Slope = (end - Start) / length;
    }
};

// Passes alike, count of them one after another from offset on in their
// part's pass, each pass's length in it, added to the part's weights.
void AddPasses(TBarWeights& to, const TPassSum& pass, double count, double offset, const TOwnFactor& factor,
               double scale)
{
    // The factor of a bar in the k-th of them is taken offset + k * length
    // further on: summed over k.
    const double steps = count * (count - 1) / 2 * pass.Length;
    to.AddScaled(pass.Weights, [&](double at) {
        return scale * (count * (factor.Start + factor.Slope * (at + offset)) + factor.Slope * steps);
    });
    if (factor.Slope != 0.0)
        to.AddScaled(pass.Placed, [&](double) { return scale * factor.Slope * count; });
}

struct TPartSum {
    double Length = 0;
    TBarWeights Weights;
};

// The repetitions of first..last that a turn below the repeat names, before
// any repeat inside it, which counts its own. Sorted, each once.
std::vector<int32_t> NamedRepetitions(const TLoopPartMuz& loop, int32_t first, int32_t last)
{
    std::vector<int32_t> named;
    std::vector<const TPartMuz*> work{loop.GetLoopPart()};
    while (!work.empty()) {
        const TPartMuz* part = work.back();
        work.pop_back();
        if (!part)
            continue;
        if (part->GetPartMuzKind() == partMuzConcat) {
            work.push_back(part->GetChild(0));
            work.push_back(part->GetChild(1));
        } else if (part->GetPartMuzKind() == partMuzSelect) {
            const TSelectPartMuz& select = AsSelect(*part);
            for (const TSelectPartItem* turn = select.GetSelectPartItems(); turn; turn = turn->GetNextTurn())
                if (const auto* counted = dynamic_cast<const TCountSelectPartItem*>(turn)) {
                    const int32_t count = counted->GetCount().GetValue();
                    if (count >= first && count <= last)
                        named.push_back(count);
                }
            work.push_back(select.GetSelectPart());
        }
    }
    std::sort(named.begin(), named.end());
    named.erase(std::unique(named.begin(), named.end()), named.end());
    return named;
}

// Sums a part bottom up on a stack of its own, like the walks: a tree of any
// depth. A repeat summed whole depends on nothing above it and is summed
// once.
class TRepetitionSums {
public:
    explicit TRepetitionSums(bool withWeights) : WithWeights(withWeights) {}

    // The part as the pass over the tree meets it, its own factor taken in.
    TPartSum Whole(TPartMuz& part)
    {
        switch (part.GetPartMuzKind()) {
        case partMuzSingle: return BarSum(AsBar(part));
        case partMuzLoop: return Run(LoopFrame(AsLoop(part), 1, LoopCount(part), 0.0, -1.0));
        case partMuzSelect: {
            TSumFrame frame;
            if (!SelectFrame(AsSelect(part), part.GetLoopRepetition(), frame))
                return {};
            return Run(std::move(frame));
        }
        default: {
            TSumFrame frame;
            frame.part = &part;
            frame.repetition = part.GetLoopRepetition();
            if (part.GetPartMuzKind() == partMuzConcat)
                frame.pending.push_back(&part);
            else if (ChildPlayed(part.GetChild(0), true))
                frame.pending.push_back(part.GetChild(0));
            return Run(std::move(frame));
        }
        }
    }

    // Repetitions first..last of the repeat, the first offset whole notes
    // into its pass, its factor running over factorLength.
    TPartSum Repetitions(TLoopPartMuz& loop, int32_t first, int32_t last, double offset, double factorLength)
    {
        return Run(LoopFrame(loop, first, last, offset, factorLength));
    }

private:
    struct TSumFrame {
        TPartMuz* part = nullptr;
        // The repeat's repetition the pass is in, which the turns parts read.
        int32_t repetition = 1;
        // The pass's parts still to sum, the next one last.
        std::vector<TPartMuz*> pending;
        TPassSum pass;
        // A repeat: its repetitions first..last, the named ones each summed
        // by itself, then one of the alike ones; what they gave.
        int32_t first = 1;
        int32_t last = 0;
        std::vector<int32_t> named;
        int32_t alike = 0;
        std::vector<TPassSum> passes;
        bool inPass = false;
        int32_t savedCount = 1;
        double offset = 0;
        double factorLength = -1.0; // below 0: the repeat's own length
        // A turns part: its turn's tempo divides the seconds.
        double turnScale = 1.0;
    };

    TPartSum BarSum(const TSinglePartMuz& bar) const
    {
        TPartSum sum;
        sum.Length = GetBarLength(bar);
        if (WithWeights && sum.Length != 0.0) {
            const TOwnFactor factor(bar, sum.Length);
            const double at = sum.Length / 2;
            sum.Weights.Add(at, sum.Length * (factor.Start + factor.Slope * at));
        }
        return sum;
    }

    TSumFrame LoopFrame(TLoopPartMuz& loop, int32_t first, int32_t last, double offset, double factorLength)
    {
        TSumFrame frame;
        frame.part = &loop;
        frame.first = first;
        frame.last = last;
        frame.offset = offset;
        frame.factorLength = factorLength;
        frame.savedCount = loop.CurrentCount;
        if (first > last || !ChildPlayed(loop.GetLoopPart(), true))
            return frame;
        frame.named = NamedRepetitions(loop, first, last);
        // The first repetition no turn names stands for all such.
        int32_t alike = first;
        for (int32_t named : frame.named) {
            if (named != alike)
                break;
            if (alike == last) {
                alike = 0;
                break;
            }
            ++alike;
        }
        frame.alike = alike;
        frame.inPass = StartPass(frame);
        return frame;
    }

    // The next repetition of a repeat's frame to sum; false when none is left.
    static bool StartPass(TSumFrame& frame)
    {
        const size_t index = frame.passes.size();
        int32_t repetition = 0;
        if (index < frame.named.size())
            repetition = frame.named[index];
        else if (index == frame.named.size() && frame.alike != 0)
            repetition = frame.alike;
        else
            return false;
        AsLoop(*frame.part).CurrentCount = repetition;
        frame.repetition = repetition;
        frame.pending.assign(1, AsLoop(*frame.part).GetLoopPart());
        return true;
    }

    // False when the turns part plays nothing in the repetition.
    static bool SelectFrame(TSelectPartMuz& select, int32_t repetition, TSumFrame& frame)
    {
        if (!ChildPlayed(select.GetSelectPart(), true))
            return false;
        frame.part = &select;
        frame.repetition = repetition;
        if (!select.IsRoot()) {
            unitFactorPosMore tempo;
            const TSelectPartItem* turns = select.GetSelectPartItems();
            if (!turns || !turns->GetTempoFactorAtCount(tempo, repetition))
                return false;
            frame.turnScale = 1.0 / tempo.GetValue();
        }
        frame.pending.push_back(select.GetSelectPart());
        return true;
    }

    // What a frame whose passes are all summed gives.
    TPartSum Close(TSumFrame& frame) const
    {
        TPartSum sum;
        TPartMuz& part = *frame.part;
        switch (part.GetPartMuzKind()) {
        case partMuzLoop: {
            AsLoop(part).CurrentCount = frame.savedCount;
            if (frame.passes.empty())
                return sum;
            const double alikeCount =
                static_cast<double>(frame.last) - frame.first + 1 - static_cast<double>(frame.named.size());
            const TPassSum* alike = frame.alike != 0 ? &frame.passes.back() : nullptr;
            for (size_t i = 0; i < frame.named.size(); ++i)
                sum.Length += frame.passes[i].Length;
            if (alike)
                sum.Length += alikeCount * alike->Length;
            if (!WithWeights)
                return sum;
            const TOwnFactor factor(part, frame.factorLength < 0 ? sum.Length : frame.factorLength);
            double offset = frame.offset;
            double before = static_cast<double>(frame.first) - 1;
            auto addAlike = [&](double count) {
                if (count <= 0 || !alike)
                    return;
                AddPasses(sum.Weights, *alike, count, offset, factor, 1.0);
                offset += count * alike->Length;
            };
            for (size_t i = 0; i < frame.named.size(); ++i) {
                addAlike(frame.named[i] - before - 1);
                AddPasses(sum.Weights, frame.passes[i], 1, offset, factor, 1.0);
                offset += frame.passes[i].Length;
                before = frame.named[i];
            }
            addAlike(frame.last - before);
            return sum;
        }
        case partMuzSelect:
            sum.Length = frame.pass.Length;
            if (WithWeights)
                AddPasses(sum.Weights, frame.pass, 1, 0.0, TOwnFactor(part, sum.Length), frame.turnScale);
            return sum;
        default:
            sum.Length = frame.pass.Length;
            sum.Weights = std::move(frame.pass.Weights);
            return sum;
        }
    }

    TPartSum Run(TSumFrame top)
    {
        std::vector<TSumFrame> stack;
        stack.push_back(std::move(top));
        while (true) {
            TSumFrame& frame = stack.back();
            if (!frame.pending.empty()) {
                TPartMuz* part = frame.pending.back();
                frame.pending.pop_back();
                Take(*part, frame, stack);
                continue;
            }
            if (frame.inPass) {
                frame.passes.push_back(std::move(frame.pass));
                frame.pass = {};
                frame.inPass = StartPass(frame);
                if (frame.inPass)
                    continue;
            }
            TPartSum sum = Close(frame);
            const TPartMuz* done = frame.part;
            const bool whole = done->GetPartMuzKind() == partMuzLoop && frame.factorLength < 0 && stack.size() > 1;
            stack.pop_back();
            if (stack.empty())
                return sum;
            stack.back().pass.AddPart(sum.Length, sum.Weights, WithWeights);
            if (whole)
                Loops.emplace(done, std::move(sum));
        }
    }

    // One part of a pass: a sequence opens into its parts, a bar and a
    // repeat summed before are added, a repeat or turns part is summed on
    // a frame of its own.
    void Take(TPartMuz& part, TSumFrame& frame, std::vector<TSumFrame>& stack)
    {
        switch (part.GetPartMuzKind()) {
        case partMuzConcat:
            for (int32_t i = 1; i >= 0; --i)
                if (ChildPlayed(part.GetChild(i), true))
                    frame.pending.push_back(part.GetChild(i));
            return;
        case partMuzSingle: {
            const TPartSum bar = BarSum(AsBar(part));
            frame.pass.AddPart(bar.Length, bar.Weights, WithWeights);
            return;
        }
        case partMuzLoop: {
            if (auto known = Loops.find(&part); known != Loops.end()) {
                frame.pass.AddPart(known->second.Length, known->second.Weights, WithWeights);
                return;
            }
            TSumFrame loop = LoopFrame(AsLoop(part), 1, LoopCount(part), 0.0, -1.0);
            stack.push_back(std::move(loop));
            return;
        }
        case partMuzSelect: {
            TSumFrame select;
            const int32_t repetition = frame.repetition;
            if (SelectFrame(AsSelect(part), repetition, select))
                stack.push_back(std::move(select));
            return;
        }
        default: return;
        }
    }

    bool WithWeights;
    std::unordered_map<const TPartMuz*, TPartSum> Loops;
};

} // namespace

double GetPartLength(TPartMuz& part)
{
    if (!part.IsEnabledPlayDraw())
        return 0.0;
    return TRepetitionSums(false).Whole(part).Length;
}

TRepetitionsPlayed MeasureRepetitions(TLoopPartMuz& loop, int32_t first, int32_t last, double tempo)
{
    TRepetitionsPlayed played;
    if (!loop.IsEnabledPlayDraw())
        return played;
    const TPartSum sum = TRepetitionSums(true).Repetitions(loop, first, last, loop.LoopLength, loop.PartLength);
    played.Length = sum.Length;
    // The parts above take their factors where the pass is in them.
    const TPartMuz* above = loop.IsRoot() ? nullptr : loop.GetParent();
    sum.Weights.ForEach([&](double at, double weight) {
        double factor = 1.0;
        std::string message;
        if (above && !PartTempoFactorAt(*above, at, factor, message))
            factor = 1.0;
        played.Seconds += tempo * weight * factor;
    });
    return played;
}

TPassedOver PassOver(TPartMuz& part)
{
    TPassedOver passed;
    passed.Length = GetPartLength(part);
    if (passed.Length == 0.0)
        return passed;
    std::vector<TPartMuz*> work{&part};
    while (!work.empty()) {
        TPartMuz* each = work.back();
        work.pop_back();
        switch (each->GetPartMuzKind()) {
        case partMuzConcat:
            for (int32_t i = 0; i < 2; ++i)
                if (ChildPlayed(each->GetChild(i), true))
                    work.push_back(each->GetChild(i));
            break;
        case partMuzLoop:
        case partMuzSelect:
            passed.Reported += each == &part ? passed.Length : GetPartLength(*each);
            break;
        default:
            break;
        }
    }
    return passed;
}

TPassedOver PassOverRepetitions(TLoopPartMuz& loop, int32_t first, int32_t last)
{
    TPassedOver passed;
    TPartMuz* child = loop.GetLoopPart();
    if (first > last || !ChildPlayed(child, true))
        return passed;
    const int32_t saved = loop.CurrentCount;
    auto add = [&](int32_t repetition, double times) {
        loop.CurrentCount = repetition;
        const TPassedOver one = PassOver(*child);
        passed.Length += times * one.Length;
        passed.Reported += times * one.Reported;
    };
    // The repetitions a turn names each by itself, the others alike: the
    // first of them stands for all.
    const std::vector<int32_t> named = NamedRepetitions(loop, first, last);
    int32_t alike = first;
    for (int32_t repetition : named) {
        add(repetition, 1.0);
        if (repetition == alike)
            ++alike;
    }
    const double alikeCount = static_cast<double>(last) - first + 1 - static_cast<double>(named.size());
    if (alikeCount > 0)
        add(alike, alikeCount);
    loop.CurrentCount = saved;
    return passed;
}

int32_t NextSoundingRepetition(TLoopPartMuz& loop, int32_t from, int32_t to)
{
    TPartMuz* child = loop.GetLoopPart();
    if (from > to || !ChildPlayed(child, true))
        return to + 1;
    const int32_t saved = loop.CurrentCount;
    auto sounds = [&](int32_t repetition) {
        loop.CurrentCount = repetition;
        return HasEnabledBar(*child);
    };
    int32_t found = to + 1;
    if (sounds(from)) {
        found = from;
    } else {
        const std::vector<int32_t> named = NamedRepetitions(loop, from, to);
        int32_t alike = from;
        for (int32_t repetition : named)
            if (repetition == alike)
                ++alike;
        if (alike <= to && sounds(alike))
            found = alike;
        for (int32_t repetition : named) {
            if (repetition >= found)
                break;
            if (sounds(repetition)) {
                found = repetition;
                break;
            }
        }
    }
    loop.CurrentCount = saved;
    return found;
}
