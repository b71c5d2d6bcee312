#pragma once

#include <QString>

#include "flow/toolkit/AssessmentState.h"
#include "results/AtomicSave.h"
#include "results/Database.h"
#include "scoring/Value.h"

namespace toolkit {
class Desktop;
}

// The two routines of the saving code: the apostrophe filter the employee screen applies to its
// entries, and the save that writes the summary as a text file and a database file. Beside them,
// the check that keeps a typed name from leading out of the chosen folder, and the connection
// text of a database file.

// The text with its apostrophes (U+0027) removed: 100 rounds of "remove the first apostrophe",
// so a text with more than 100 keeps the rest in place. A value that holds a number or nothing
// is taken as its text; the result is always a text.
scoring::Value StripApostrophes(const scoring::Value& value);
QString StripApostrophes(const QString& text);

// Why a name cannot be used for the saved files, or an empty text when it can: a name holding a
// folder separator (or a NUL, or on Windows a character no file name may hold) would put the
// files somewhere other than the chosen folder. Every other character is allowed.
QString SaveNameProblem(const QString& name);

// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<databasePath>;"
QString DatabaseConnectionText(const QString& databasePath);

// The two files of a save, without a message: the summary written into folder as
// "<saveName>.txt" and "<saveName>.mdb" by saving::SavePair, which says how it went. The
// observer hears each step of the save (tests stop the process at one).
saving::PairOutcome WriteResultFiles(const QString& folder, const QString& saveName,
                                     const scoring::Table<14>& summary,
                                     const saving::StepObserver& observer = {});

// The value a save writes: the summary, which the text file and the tables OCRAResult and
// EmployeeDetails hold, and the whole assessment for the tables Assessment, TaskEntry and
// TaskFigures.
struct ResultToSave {
    scoring::Table<14> summary;
    database::AssessmentRecord assessment;
};

// The whole assessment of the record as it is saved now: the employee as typed, the day's task
// count, each recorded task's entries and figures, the pictures' files.
database::AssessmentRecord AssessmentRecordOf(const AssessmentState& state);

// The two files of a save of the whole result: the summary as above and the assessment's own
// tables in the same database, in the same all-or-nothing save.
saving::PairOutcome WriteResultFiles(const QString& folder, const QString& saveName,
                                     const ResultToSave& result,
                                     const saving::StepObserver& observer = {});

// Writes the summary and the whole assessment into SaveFolder as "<SaveName>.txt" and
// "<SaveName>.mdb",
// replacing files of those names (a link of such a name is replaced, never followed). Both files
// are written completely under temporary names first and only then put in place, so a save that
// fails keeps every earlier file: it shows one message saying which files and why, leaves no
// temporary file behind and returns false with the program still running; should even the
// rollback fail, the message says what is where. On success it shows "File Saved" and returns
// true: the caller then ends the program, as the last thing it does.
bool SaveResults(AssessmentState& state, toolkit::Desktop& desktop);
