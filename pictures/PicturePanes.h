#pragma once

#include <QObject>

struct AssessmentState;
class DriveList;
class FileList;
class FolderList;
class QLineEdit;
class QWidget;
namespace toolkit {
class Desktop;
}

// The drive, folder and file lists and the path text of a picture-open screen, placed with their
// top-left corner at the given place (twips) and coupled to each other and to the state: a change
// of the folder list sets the file list's folder and then the path text to that folder; a file
// click sets state.PictureFileName, the path text and state.PicturePath to the file list's folder
// joined with the name. The drives come from the desktop.
//
// What is typed into the path text counts only once Enter is pressed there: the typed file
// (absolute, or relative to the folder of the file list) is then chosen as a click chooses one
// and opened as a double-click opens one. Open pressed without Enter uses the file chosen last.
class PicturePanes final : public QObject {
    Q_OBJECT

public:
    PicturePanes(AssessmentState& state, toolkit::Desktop& desktop, QWidget& screen, int leftTwips,
                 int topTwips);
    Q_DISABLE_COPY_MOVE(PicturePanes)

    DriveList& drives() { return *m_drive; }
    FolderList& folders() { return *m_dir; }
    FileList& files() { return *m_file; }
    QLineEdit& pathText() { return *m_text; }

signals:
    // A double-click on a file, or Enter after a typed path, which runs the screen's Open.
    void fileDoubleClicked();

private:
    DriveList* m_drive;
    FolderList* m_dir;
    FileList* m_file;
    QLineEdit* m_text;
};
