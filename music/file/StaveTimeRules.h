#pragma once
#include <string>

class TSinglePartMuz;
class TStaveTimeSymbol;

// What the notes and rests of one stave in a bar must be for the stave
// layout, and what the editing commands keep them: one voice, whose symbols
// follow each other without overlapping, and at each position one chord or
// one tuplet. Everything at a position shares its tuplet kind, note value and
// dots (a tuplet's members, its chords and rests); the notes of a chord (one
// place in the tuplet) share their articulation, and a rest has its place to
// itself. Stems do not count: a stem changed later must not break a rule.
struct TStaveTimeFault {
    const TStaveTimeSymbol* symbol = nullptr;
    // The child element of the symbol's element the fault is about; the
    // element itself when empty.
    std::string child;
    std::string message;
};

// The first symbol of the bar, in its order, that breaks a rule; false when none does.
bool FindStaveTimeFault(const TSinglePartMuz& bar, TStaveTimeFault& fault);
