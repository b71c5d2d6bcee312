#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <memory>

struct AssessmentState;
class QLineEdit;

// ---- Where the drives come from --------------------------------------------------------------

// The drives a drive list offers, and whether one can be read now. The program uses the machine's
// drives; tests put in a source of their own so that they can offer a drive that cannot be read.
class DriveSource {
public:
    DriveSource() = default;
    virtual ~DriveSource() = default;
    DriveSource(const DriveSource&) = delete;
    DriveSource& operator=(const DriveSource&) = delete;

    // The drive texts in list order. A drive text is the drive's root folder in the platform's
    // own spelling ("C:\" on Windows, "/" or "/media/usb" where there are no drive letters).
    virtual QStringList drives() const = 0;
    // Whether the drive can be read at this moment (present, mounted, listable).
    virtual bool canRead(const QString& drive) const = 0;
    // The folder a folder list moves to when this drive is chosen: the process's current folder
    // when it lies on that drive, otherwise the drive's root.
    virtual QString folderOf(const QString& drive) const;
};

// The machine's drives: its drive letters, or where there are none its mounted file systems,
// root first, without pseudo and zero-size mounts.
class SystemDriveSource final : public DriveSource {
public:
    SystemDriveSource() = default;
    QStringList drives() const override;
    bool canRead(const QString& drive) const override;
};

// A fixed list of drives, each a folder; any of them can be marked unreadable.
class FixedDriveSource final : public DriveSource {
public:
    explicit FixedDriveSource(QStringList drives) : m_drives(std::move(drives)) {}
    QStringList drives() const override { return m_drives; }
    bool canRead(const QString& drive) const override;
    void setReadable(const QString& drive, bool readable);

private:
    QStringList m_drives;
    QStringList m_unreadable;
};

// The source every drive list of the process reads. Drive lists read the list of drives when
// they are created and ask whether a drive can be read at each change. Passing nullptr brings
// back the machine's drives.
void setDriveSource(std::shared_ptr<DriveSource> source);
const DriveSource& driveSource();

// ---- The three panes -------------------------------------------------------------------------

// Drive list (Drive1): the drives of the drive source. It starts on the drive of the process's
// current folder. Its change signal is QComboBox::currentIndexChanged, raised by the user's
// choice and by the program's, but not when the entry already selected is selected again.
class DriveList final : public QComboBox {
    Q_OBJECT

public:
    explicit DriveList(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DriveList)

    // The drive text of the selected entry; empty when there is none.
    QString drive() const { return currentText(); }
};

// Folder list (Dir1): the path from the root down to the current folder, one indented entry per
// level, then the current folder's subfolders one level deeper. Opening an entry makes it the
// current folder. It starts on the process's current folder.
class FolderList final : public QListWidget {
    Q_OBJECT

public:
    explicit FolderList(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(FolderList)

    // The current folder in the platform's spelling, without a separator at the end except for a
    // root folder ("/", "C:\").
    QString path() const { return m_path; }
    // Makes the folder current. Returns false, changing nothing and showing nothing, when it
    // cannot be listed (missing, not a folder, not readable). Raises changed() when the current
    // folder is another one than before.
    bool setPath(const QString& folder);
    // Opens the entry at the row as the user does by double-click or Enter. A folder that cannot
    // be listed any more raises openFailed (whose owner tells the user), and the list is then
    // refreshed.
    bool openEntryAt(int row);
    // The folder an entry stands for; empty for a row out of range.
    QString entryPath(int row) const;
    // Row of the current folder's own entry.
    int currentFolderRow() const { return m_currentRow; }
    // A single click opens an entry too (the Save screen's way).
    void setOpenOnSingleClick(bool on) { m_openOnSingleClick = on; }

signals:
    // The current folder changed: the user opened a folder, or setPath moved it.
    void changed(const QString& path);
    // An entry's folder could not be opened; the message names it.
    void openFailed(const QString& message);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();

    QString m_path;
    int m_currentRow = -1;
    bool m_openOnSingleClick = false;
};

// File list (File1): every file of its folder, sorted by name. It starts on the process's
// current folder.
class FileList final : public QListWidget {
    Q_OBJECT

public:
    explicit FileList(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(FileList)

    // The folder listed, in the same spelling as FolderList::path().
    QString path() const { return m_path; }
    // Lists the folder. When it cannot be listed the list is left empty, the folder is still
    // taken as the list's folder, and false is returned.
    bool setPath(const QString& folder);
    // Name of the file selected; empty when none.
    QString fileName() const;
    // Selects the file as a click on it does, raising fileClicked. False when it is not listed.
    bool clickFile(const QString& name);

signals:
    // A file was chosen by a click (or by moving the selection with the keyboard).
    void fileClicked(const QString& name);
    void fileDoubleClicked(const QString& name);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_path;
};

// ---- Coupling --------------------------------------------------------------------------------

// A folder and a file name joined with the platform's folder separator, without looking at
// whether the folder already ends in one: a file in a root folder gives "//name".
QString joinFolderAndFile(const QString& folder, const QString& name);

// The drive change with recovery, as run on every change of a drive list: moves the folder list
// to the selected drive and remembers its entry in state.LastDriveIndex; when the drive cannot be
// read it says nothing and selects the remembered entry again, which runs this once more for
// that drive. Selecting the entry already selected raises no change, so a remembered drive that
// fails as well ends it.
void runDriveChange(AssessmentState& state, DriveList& drive, FolderList& dir);

// Runs runDriveChange on every change of the drive list.
void connectDriveChange(AssessmentState& state, DriveList& drive, FolderList& dir);

// The picture-open screens' coupling: a change of the folder list sets the file list's folder and
// then the path text to that folder; a file click sets state.PictureFileName, the path text and
// state.PicturePath to the file list's folder joined with the name. The path text is output only.
void connectPictureFilePanes(AssessmentState& state, FolderList& dir, FileList& file,
                             QLineEdit& pathText);
