#pragma once
#include <cstdint>

class TLoopPartMuz;
class TPartMuz;

// What repetitions of a repeat play, reckoned from the counts and lengths
// without a pass per repetition: the repetitions that no turn tells apart
// are alike, so one of them is measured and counted as often as they come.
// A count in thousands of millions, or repeats nested in repeats, take no
// longer than the tree has parts and turns. (GetPartLength, PartTiming.h,
// is reckoned the same way.)
struct TRepetitionsPlayed {
    double Length = 0;  // whole notes
    double Seconds = 0;
};

// Repetitions first to last of the repeat in the pass under way over the
// tree: the repeat's LoopLength is what the pass played in it before first,
// its PartLength its whole length; the parts above it are where the pass
// is, and tempo is the seconds per whole note its child plays at. The
// repeat's counter is left as found.
TRepetitionsPlayed MeasureRepetitions(TLoopPartMuz& loop, int32_t first, int32_t last, double tempo);

// What a walk that plays no bar of a part passes over: the whole notes its
// position moves, and the lengths the repeats and turns parts met in it
// through sequences report to the repeat or turns part around it when they
// are left. Reckoned, like GetPartLength, with the counters as they are.
struct TPassedOver {
    double Length = 0;  // whole notes
    double Reported = 0;
};
TPassedOver PassOver(TPartMuz& part);
// The same for repetitions first..last of a repeat, all reported to the
// repeat; the repeat's counter is left as found.
TPassedOver PassOverRepetitions(TLoopPartMuz& loop, int32_t first, int32_t last);
// The first of repetitions from..to of a repeat in which a bar plays, to + 1
// when none does: the repetitions no turn names are alike, so one of them
// answers for all. The repeat's counter is left as found.
int32_t NextSoundingRepetition(TLoopPartMuz& loop, int32_t from, int32_t to);
