#pragma once
// What the stave layout counts on in the music it is handed: the notes and
// rests of a stave as the music reader lets them in and the editing commands
// keep them (one voice, one chord or tuplet at a position). Neither a file nor
// an edit breaks one; should one break all the same, it is reported once in
// the program's run, not at every paint, and the layout goes on without the
// symbol or the step concerned.

bool ReportLayoutCheckOnce(const char* condition, const char* file, int line);
// Every check may report again (tests start with this).
void ResetLayoutCheckReports();

#define QB_LAYOUT_CHECK(cond) ((cond) ? true : ReportLayoutCheckOnce(#cond, __FILE__, __LINE__))
