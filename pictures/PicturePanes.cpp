#include "pictures/PicturePanes.h"

#include <QLineEdit>

#include "flow/toolkit/Toolkit.h"
#include "pictures/BrowserPanes.h"

PicturePanes::PicturePanes(AssessmentState& state, toolkit::Desktop& desktop, QWidget& screen,
                           int leftTwips, int topTwips)
    : QObject(&screen),
      m_drive(new DriveList(&screen)),
      m_dir(new FolderList(&screen)),
      m_file(new FileList(&screen)),
      m_text(new QLineEdit(&screen)) {
    const QFont paneFont = toolkit::font(QStringLiteral("Arial"), 8.25);
    m_drive->setFont(paneFont);
    m_dir->setFont(paneFont);
    m_file->setFont(paneFont);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setFont(toolkit::font(QStringLiteral("Arial"), 12));

    toolkit::place(m_drive, leftTwips, topTwips, 3735, 330);
    toolkit::place(m_dir, leftTwips, topTwips + 360, 3735, 2010);
    toolkit::place(m_file, leftTwips + 3840, topTwips, 2055, 2400);
    toolkit::place(m_text, leftTwips, topTwips + 2520, 5895, 495);

    connectDriveChange(state, *m_drive, *m_dir);
    connectPictureFilePanes(state, *m_dir, *m_file, *m_text);
    connect(m_dir, &FolderList::openFailed, this,
            [&desktop](const QString& message) { desktop.message(message); });
    connect(m_file, &FileList::fileDoubleClicked, this, [this] { emit fileDoubleClicked(); });
}
