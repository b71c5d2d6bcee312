#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Putting a text file and a database file in place in one folder so that a crash at any moment
// leaves each name holding a complete file, the earlier one or the new one. Names are replaced,
// never followed: a name that is a symbolic link has the link replaced, never its target.
namespace saving {

// The steps of one save, in the order they are taken. The only mixed state a crash can leave is
// a new database beside the earlier text file, between DatabaseInPlace and TextInPlace.
enum class Step : int {
    Checked,                   // folder and names looked at; nothing written yet
    TextTemporaryCreated,      // an empty hidden temporary for the text exists
    TextWritten,               // the text is in its temporary
    DatabaseTemporaryCreated,  // an empty hidden temporary for the database exists
    DatabaseWritten,           // the database is complete in its temporary
    ModesSet,                  // the temporaries have the modes of the files they replace
    TemporariesFlushed,        // both temporaries are on the disk
    EarlierDatabaseKept,       // a hard link (or copy) of the earlier database exists
    DatabaseInPlace,           // the new database has its final name
    TextInPlace,               // the new text file has its final name
    FolderFlushed,             // the folder's new entries are on the disk
    EarlierDatabaseDropped,    // the rollback link of the earlier database is gone
    LeftoversRemoved,          // temporaries of earlier, interrupted saves are gone
};
inline constexpr int StepCount = static_cast<int>(Step::LeftoversRemoved) + 1;

// Told of each step as soon as it is done; tests pass one that stops the process at a chosen
// step. An empty one is never called.
using StepObserver = std::function<void(Step)>;

// Writes the database file at the path it is given, which names an empty file made for it.
// Returns false with the reason in *reason when it cannot.
using DatabaseWriter = std::function<bool(const QString& path, QString* reason)>;

struct PairOutcome {
    enum class Kind {
        Saved,           // both files are in place and flushed
        NothingChanged,  // refused or failed; every earlier file is as it was
        Mixed,           // failed after a change that could not be undone; see the detail
    };
    Kind kind = Kind::NothingChanged;
    // Why the save failed, in words that fit "Reason: %1.".
    QString reason;
    // For Mixed: what each final name holds now and where the earlier database is kept.
    QString detail;
};

// Saves textContent as folder/textName and the database writeDatabase makes as
// folder/databaseName. Both are written under short hidden temporary names in the folder (new
// files get 0666 less the umask, a replaced file keeps its mode), flushed, and renamed into place,
// the database first; the earlier database is kept by a hard link until the text is in place, so
// a failed rename of the text puts it back. A name that is a folder, or longer than the folder's
// file system allows, is refused before anything is written. After a save, temporaries that
// earlier interrupted saves left in the folder are removed.
PairOutcome SavePair(const QString& folder, const QString& textName, const QByteArray& textContent,
                     const QString& databaseName, const DatabaseWriter& writeDatabase,
                     const StepObserver& observer = {});

// Whether something has the name, looked at without following it: a symbolic link counts,
// dangling or not, and so does a folder.
bool NameExists(const QString& path);

}  // namespace saving
