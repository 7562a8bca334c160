/*
 * Exercises the editing calls of the music model against a MusicModel built up note by note:
 * inserting notes, rests and clefs, swapping runs of symbols, finding free pitches beside a chord,
 * transposing after a clef and moving positions. Each test adds symbols through the model's
 * helpers and then compares m.Listing(). The listing writes each symbol of one stave in order as
 * K<position>#<clef number>, N<position>:<pitch> or R<position>/<length>, with positions counted
 * in whole notes. A refusal shows as a false return or a null note, and the messages counter shows
 * whether that refusal was reported.
 */
#include "tests/music/MusicTestSupport.h"

namespace {

// Each test gets a fresh model whose stave opens with the start clef K0#1.
struct MusicEdits : MusicTest {
    MusicModel m;

    // Inserts a note of the given pitch and length, where 4 is a quarter, before, after or into
    // at, with normal articulation, automatic stem and the fixture's group. It returns the new
    // note, or nullptr when refused. In the test-only form it returns the non-null marker 1,
    // because that form only reports whether the insert would succeed and creates nothing.
    TMuzNote* Insert(TStaveSymbol* at, uint8_t side, int32_t pitch, uint8_t length = 4, bool testOnly = false)
    {
        TMuzNote* note = nullptr;
        const bool ok = m.muz.InsertNote(m.stave, at, side, pitch, length, 0, noteArtNormal, drawStickAuto, m.group,
                                         &note, testOnly);
        // The marker 1 may only be compared with nullptr and must never be dereferenced.
        return ok ? (testOnly ? reinterpret_cast<TMuzNote*>(1) : note) : nullptr;
    }
};

} // namespace

TEST_F(MusicEdits, InsertingANoteMakesRoomOnItsStaveOnly)
{
    // The second stave holds a rest at 0.5, which shows that the shift stays on the stave inserted
    // on.
    TNoteStave* other = m.muz.NewNoteStave(m.stave, nullptr);
    TMuzNote* half = m.Note(0, 0, 2);
    m.Rest(0.5);
    m.Rest(0.5, 4, 0, sool, 0, other);
    // The quarter goes at 0.5, where the half ends, and this stave's rest moves from 0.5 to 0.75.
    // The other stave's rest keeps 0.5.
    TMuzNote* added = Insert(half, insertAfter, 4);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(m.Listing(), "K0#1 N0:0 N0.5:4 R0.75/4");
    EXPECT_EQ(m.Listing(other), "K0#1 R0.5/4");
    // The new note takes the normal shift, the multi-ool kind sool and the group passed in by the
    // helper.
    EXPECT_EQ(added->GetNoteShift(), noteShiftNormal);
    EXPECT_EQ(added->GetMultiOol(), sool);
    EXPECT_EQ(added->GetNoteGroup(), m.group);
}

TEST_F(MusicEdits, NothingGoesBeforeABarsOpeningClef)
{
    m.Note(0, 7);
    // Nothing may precede the start clef. Inserted after it, the quarter takes position 0 and
    // pushes the note 7 on to 0.25.
    EXPECT_EQ(Insert(m.StartClef(), insertBefore, 4), nullptr);
    ASSERT_NE(Insert(m.StartClef(), insertAfter, 4), nullptr);
    EXPECT_EQ(m.Listing(), "K0#1 N0:4 N0.25:7");
}

TEST_F(MusicEdits, TupletsTakeNotesOnlyBeforeTheFirstAndAfterTheLast)
{
    // Three triplet quarters all stand at position 0 and are told apart by their places 0, 1 and 2
    // in the tuplet.
    TMuzNote* first = m.Note(0, 0, 4, 0, triool, 0);
    TMuzNote* second = m.Note(0, 0, 4, 0, triool, 1);
    TMuzNote* third = m.Note(0, 0, 4, 0, triool, 2);
    // Inserting between members is refused, whether before the middle one or after the first.
    // Inserting before the first or after the last is allowed.
    EXPECT_EQ(Insert(second, insertBefore, 2, 4, true), nullptr);
    EXPECT_EQ(Insert(first, insertAfter, 2, 4, true), nullptr);
    EXPECT_NE(Insert(first, insertBefore, 2, 4, true), nullptr);
    EXPECT_NE(Insert(third, insertAfter, 2, 4, true), nullptr);
    EXPECT_EQ(m.Listing(), "K0#1 N0:0 N0:0 N0:0"); // the test-only form changes nothing
    // After the last member the quarter lands at 0.25.
    ASSERT_NE(Insert(third, insertAfter, 2), nullptr);
    EXPECT_EQ(m.Listing(), "K0#1 N0:0 N0:0 N0:0 N0.25:2");
}

TEST_F(MusicEdits, IntoAChord)
{
    // A chord of pitches 0 and 2 at 0.5: a dotted eighth in the second place of a triplet.
    TMuzNote* low = m.Note(0.5, 0, 8, 1, triool, 1);
    m.Note(0.5, 2, 8, 1, triool, 1);
    m.Note(0.75, 9);
    // Pitch 2 is already in the chord, so the insert is refused.
    EXPECT_EQ(Insert(low, insertInChord, 2), nullptr);
    // A note put into a chord copies the chord's length, dots, tuplet kind and place in the
    // tuplet, not the helper's quarter.
    TMuzNote* added = Insert(low, insertInChord, 1);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetNoteLengthKind(), 8);
    EXPECT_EQ(added->GetPoints(), 1);
    EXPECT_EQ(added->GetMultiOol(), triool);
    EXPECT_EQ(added->GetPosInOol(), 1);
    // Within a chord the listing runs from the highest pitch to the lowest, so 1 falls between 2
    // and 0.
    EXPECT_EQ(m.Listing(), "K0#1 N0.5:2 N0.5:1 N0.5:0 N0.75:9");
    // Into a clef: no.
    EXPECT_EQ(Insert(m.StartClef(), insertInChord, 1), nullptr);
}

TEST_F(MusicEdits, ANoteIntoARestTakesItsPlace)
{
    // A dotted eighth rest at 0.25, in the third place of a triplet.
    TRest* rest = m.Rest(0.25, 8, 1, triool, 2);
    m.unit.SetSelMuzSymbol(nullptr);
    TMuzNote* note = nullptr;
    // Pitch 5 is passed as a staccato quarter with its stem up and put into the rest.
    ASSERT_TRUE(m.muz.InsertNote(m.stave, rest, insertInChord, 5, 4, 0, noteArtStaccato, drawStickUp, m.group, &note,
                                 false));
    EXPECT_EQ(m.Listing(), "K0#1 N0.25:5");
    // Length, dots and tuplet place come from the rest, not from the quarter passed. The
    // articulation comes out normal, while the stem keeps the up that was passed.
    EXPECT_EQ(note->GetNoteLengthKind(), 8);
    EXPECT_EQ(note->GetPoints(), 1);
    EXPECT_EQ(note->GetPosInOol(), 2);
    EXPECT_EQ(note->GetMultiOol(), triool);
    EXPECT_EQ(note->GetNoteArtKind(), noteArtNormal);
    EXPECT_EQ(note->GetDrawStickKind(), drawStickUp);
}

TEST_F(MusicEdits, RestsAndClefsBesideSymbols)
{
    TMuzNote* note = m.Note(0, 0, 2);
    TRest* rest = nullptr;
    // A rest cannot go into a chord, and a null neighbour is refused.
    EXPECT_FALSE(m.muz.InsertRest(m.stave, note, insertInChord, 0, 4, &rest, false));
    EXPECT_FALSE(m.muz.InsertRest(m.stave, nullptr, insertAfter, 0, 4, &rest, false));
    // The eighth rest with one dot is 0.125 + 0.0625 = 0.1875 long, so the half at 0 moves to
    // 0.1875.
    ASSERT_TRUE(m.muz.InsertRest(m.stave, note, insertBefore, 1, 8, &rest, false));
    EXPECT_EQ(m.Listing(), "K0#1 R0/8 N0.1875:0");

    TClef* clef = nullptr;
    // A clef with no neighbour is refused, and the refusal posts no message.
    EXPECT_FALSE(m.muz.InsertClef(m.stave, nullptr, insertAfter, clefKindF, &clef, false));
    EXPECT_EQ(messages.Count(), 0u);
    // Before clef number 1 at a position: the new one is 1, the old one 2.
    TClef* old = m.Clef(0.75, 1);
    ASSERT_TRUE(m.muz.InsertClef(m.stave, old, insertBefore, clefKindF, &clef, false));
    EXPECT_EQ(clef->GetClefNumber(), 1);
    EXPECT_EQ(old->GetClefNumber(), 2);
    EXPECT_EQ(old->GetPrev(), clef);
    // After a note: at the note's end, before a clef that stood there.
    TClef* third = nullptr;
    // After the half at 0.1875 the clef lands at its end, 0.1875 + 0.5 = 0.6875.
    ASSERT_TRUE(m.muz.InsertClef(m.stave, note, insertAfter, clefKindC, &third, false));
    EXPECT_EQ(third->GetPosition(), 0.6875);
    // A clef put after a clef at the same position takes the next number, and the first clef keeps
    // 1.
    ASSERT_TRUE(m.muz.InsertClef(m.stave, third, insertAfter, clefKindG, &clef, false));
    EXPECT_EQ(third->GetClefNumber(), 1);
    EXPECT_EQ(clef->GetClefNumber(), 2);
    EXPECT_EQ(m.Listing(), "K0#1 R0/8 N0.1875:0 K0.6875#1 K0.6875#2 K0.75#1 K0.75#2");
}

TEST_F(MusicEdits, BesideAChordMeansBesideAllOfIt)
{
    TMuzNote* upper = m.Note(0, 9, 2);
    TMuzNote* lower = m.Note(0, 2, 2);
    m.Note(0.5, 4);
    // After the upper note means after the whole chord. Pitch 7 goes where the halves end, 0.5,
    // and pitch 4 moves on to 0.75.
    ASSERT_NE(Insert(upper, insertAfter, 7), nullptr);
    EXPECT_EQ(m.Listing(), "K0#1 N0:9 N0:2 N0.5:7 N0.75:4");
    // Before the lower note likewise means before the whole chord at 0, and every later symbol
    // moves on by a quarter.
    ASSERT_NE(Insert(lower, insertBefore, 0), nullptr);
    EXPECT_EQ(m.Listing(), "K0#1 N0:0 N0.25:9 N0.25:2 N0.75:7 N1:4");
}

TEST_F(MusicEdits, FreePitchesNextToAChord)
{
    TMuzNote* top = m.Note(0, 43);
    int32_t pitch = 0;
    // No free pitch, and no pitch an octave up, lies above 43.
    EXPECT_FALSE(m.muz.UpperPosition(top, pitch));
    EXPECT_FALSE(m.muz.UpperOctPosition(top, pitch));
    TMuzNote* note = m.Note(0.25, 41);
    m.Note(0.25, 42);
    m.Note(0.25, 30, 4, 0, sool, 0); // same chord
    // Going up from 41, pitch 42 is taken, so the next free pitch is 43. Going down, 40 is free.
    EXPECT_TRUE(m.muz.UpperPosition(note, pitch));
    EXPECT_EQ(pitch, 43);
    EXPECT_TRUE(m.muz.LowerPosition(note, pitch));
    EXPECT_EQ(pitch, 40);
    // An octave down is seven steps: 41 - 7 = 34.
    EXPECT_TRUE(m.muz.LowerOctPosition(note, pitch));
    EXPECT_EQ(pitch, 34);
    TMuzNote* bottom = m.Note(0.5, -40);
    // -40 - 7 = -47 is out of range, so there is no lower octave.
    EXPECT_FALSE(m.muz.LowerOctPosition(bottom, pitch));
    // Pitch 30 belongs to the chord through its sool note, while 43 stands at another position.
    EXPECT_TRUE(m.muz.IsPitchInChord(30, note));
    EXPECT_FALSE(m.muz.IsPitchInChord(43, note));
    // Another place in the tuplet is another chord.
    TMuzNote* member = m.Note(0.75, 10, 4, 0, triool, 0);
    m.Note(0.75, 11, 4, 0, triool, 1);
    EXPECT_FALSE(m.muz.IsPitchInChord(11, member));
}

TEST_F(MusicEdits, SwappingAChordWithARest)
{
    m.Note(0, 7, 2);
    TMuzNote* last = m.Note(0, 3, 2);
    TRest* rest = m.Rest(0.5);
    // The chord's first note is reached from its last one, so the run covers both notes.
    TMuzNote* first = static_cast<TMuzNote*>(last->GetFirstChordSymbol());
    // The rest goes to 0 and the chord after it to 0.25, and its notes keep their order.
    ASSERT_TRUE(m.muz.SwitchSymbols(first, last, rest, rest));
    EXPECT_EQ(m.Listing(), "K0#1 R0/4 N0.25:7 N0.25:3");
    // The swap leaves the first note's mark at 0.
    EXPECT_EQ(first->GetMark(), 0);
}

TEST_F(MusicEdits, SwappingClefs)
{
    TClef* a = m.Clef(0.5, 1, clefKindF);
    TClef* b = m.Clef(0.5, 2, clefKindC);
    // Swapping two clefs at one position swaps their numbers as well as their order.
    ASSERT_TRUE(m.muz.SwitchSymbols(a, a, b, b));
    EXPECT_EQ(b->GetClefNumber(), 1);
    EXPECT_EQ(a->GetClefNumber(), 2);
    EXPECT_EQ(b->GetNext(), a);
    // A note and the clef behind it: the clef goes to the note's place.
    TMuzNote* note = m.Note(0.25, 0);
    // The clef takes the note's position, 0.25, as number 1 there, and the note follows it. Clef a
    // stays at 0.5 as number 2.
    ASSERT_TRUE(m.muz.SwitchSymbols(note, note, b, b));
    EXPECT_EQ(m.Listing(), "K0#1 K0.25#1 N0.25:0 K0.5#2");
    EXPECT_EQ(messages.Count(), 0u);
    // Runs on two staves are refused and change nothing.
    TNoteStave* other = m.muz.NewNoteStave(m.stave, nullptr);
    TRest* rest = m.Rest(0.75, 4, 0, sool, 0, other);
    // A run on another stave is refused with one message and no change.
    EXPECT_FALSE(m.muz.SwitchSymbols(note, note, rest, rest));
    EXPECT_EQ(messages.Count(), 1u);
    EXPECT_EQ(m.Listing(), "K0#1 K0.25#1 N0.25:0 K0.5#2");
}

TEST_F(MusicEdits, NotesAfterAClef)
{
    // Two clefs at 0.5. After c, this stave holds no notes.
    m.Clef(0.5, 1);
    TClef* c = m.Clef(0.5, 2);

    TNoteStave* other = m.muz.NewNoteStave(m.stave, nullptr);
    // A note on another stave at 0.25, which the shift must leave alone.
    m.Note(0.25, 5, 4, 0, sool, 0, other);
    m.Note(0.25, 0);
    m.Note(0.25, 40);
    m.Rest(0.375, 8);
    EXPECT_TRUE(m.muz.HasNotesAfterClef(m.StartClef()));
    EXPECT_FALSE(m.muz.HasNotesAfterClef(c));
    // Shifting by 6 takes pitch 0 to 6 and pitch 40 to 43, stopping at 43 rather than 46. The rest
    // stays unchanged.
    m.muz.ShiftNotesAfterClef(m.StartClef(), 6);
    EXPECT_EQ(m.Listing(), "K0#1 N0.25:43 N0.25:6 R0.375/8 K0.5#1 K0.5#2");
    // The shifted note now stands before the other stave's lower note.
    TStaveSymbol* six = m.StartClef()->GetNext();
    // Walks from the start clef to the note of pitch 6.
    while (!(six->IsNote() && static_cast<TMuzNote*>(six)->GetPitch() == 6))
        six = six->GetNext();
    // The symbol right after it is the other stave's note of pitch 5, which is lower.
    EXPECT_EQ(six->GetNext()->GetNoteStave(), other);
}

TEST_F(MusicEdits, ShiftingPositions)
{
    TMuzNote* a = m.Note(0.25, 0);
    m.Note(0.5, 0);
    // With true, a keeps 0.25 and only the symbols after it move: 0.5 + 0.125 = 0.625.
    m.muz.ShiftPositions(a, 0.125, true);
    EXPECT_EQ(m.Listing(), "K0#1 N0.25:0 N0.625:0");
    // With false, a moves as well: 0.25 goes to 0.125 and 0.625 goes to 0.5.
    m.muz.ShiftPositions(a, -0.125, false);
    EXPECT_EQ(m.Listing(), "K0#1 N0.125:0 N0.5:0");
    // A zero shift changes nothing.
    m.muz.ShiftPositions(a, 0, false);
    EXPECT_EQ(m.Listing(), "K0#1 N0.125:0 N0.5:0");
    double position = 0.5;
    // After a quarter the position moves on by the quarter's length, 0.5 + 0.25 = 0.75. A clef has
    // no length and leaves the position as it is.
    m.muz.AdjustPositionForSide(position, a, insertAfter);
    EXPECT_EQ(position, 0.75);
    m.muz.AdjustPositionForSide(position, m.StartClef(), insertAfter);
    EXPECT_EQ(position, 0.75);
}

// What is inserted, and what it moves on, stays within the farthest
// position a music file holds, so that the music saved reads back.
TEST_F(MusicEdits, InsertingStopsAtTheFarthestPositionAFileHolds)
{
    // FarthestPosition is 100000, as the final listing shows.
    constexpr double Farthest = TStaveSymbol::FarthestPosition;
    // Note before stands at 99999.5 and note last at 99999.75, a quarter apart.
    TMuzNote* before = m.Note(Farthest - 0.5, 0);
    TMuzNote* last = m.Note(Farthest - 0.25, 2);
    // Test-only rest and clef inserts, which only report whether they would succeed.
    auto rest = [&](TStaveSymbol* at, uint8_t side) {
        return m.muz.InsertRest(m.stave, at, side, 0, 4, nullptr, true);
    };
    auto clef = [&](TStaveSymbol* at, uint8_t side) {
        return m.muz.InsertClef(m.stave, at, side, clefKindF, nullptr, true);
    };
    EXPECT_EQ(Insert(before, insertAfter, 4, 2, true), nullptr); // the last would pass it
    EXPECT_NE(Insert(before, insertAfter, 4, 4, true), nullptr); // the last would reach it
    EXPECT_TRUE(rest(before, insertAfter));
    // A dotted quarter rest is 0.375 long and would push last to 100000.125, past the limit. A
    // plain quarter pushes it only to 100000.
    EXPECT_FALSE(m.muz.InsertRest(m.stave, before, insertAfter, 1, 4, nullptr, true));
    // A whole note put after last lands exactly at the farthest position.
    TMuzNote* farthest = Insert(last, insertAfter, 4, 1);
    ASSERT_NE(farthest, nullptr);
    EXPECT_EQ(farthest->GetPosition(), Farthest);
    // Nothing may follow the farthest note or push it on, not even a 64th.
    EXPECT_EQ(Insert(farthest, insertAfter, 4, 64), nullptr);
    EXPECT_EQ(Insert(last, insertBefore, 4, 64), nullptr);
    EXPECT_FALSE(rest(farthest, insertAfter));
    EXPECT_FALSE(clef(farthest, insertAfter));
    // A clef before the farthest note is allowed because it moves nothing. A note put into its
    // chord adds no new position.
    EXPECT_TRUE(clef(farthest, insertBefore));
    EXPECT_NE(Insert(farthest, insertInChord, 7), nullptr);
    EXPECT_EQ(m.Listing(), "K0#1 N99999.5:0 N99999.75:2 N100000:7 N100000:4");
}
