/*
 * Fills three list panes with drives, folders and files and couples them: a drive choice moves the
 * folder list, and a folder change moves the file list and the path text. Drives come from one
 * process-wide source, which has to be installed before a drive list is built, because the list
 * reads it in its constructor. Paths are compared with forward slashes but shown, stored and
 * emitted with the platform's separators. The coupling functions keep a reference to the
 * assessment state, so it must outlive the drive and file lists they connect.
 */
#include "pictures/BrowserPanes.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "flow/toolkit/AssessmentState.h"
#include "flow/toolkit/Toolkit.h"

namespace {

// Data kept on each folder entry: its path in the platform's spelling, and its depth, 0 for the
// root, which the delegate multiplies into an indent.
constexpr int kPathRole = Qt::UserRole;
constexpr int kLevelRole = Qt::UserRole + 1;

// Decides whether two spellings are one folder: "C:/Pics" and "c:/pics" are the same on Windows,
// while "/Pics" and "/pics" differ elsewhere.
Qt::CaseSensitivity fileNameCase() {
#ifdef Q_OS_WIN
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

// A folder as the panes report it: absolute, cleaned, in the platform's spelling.
QString folderText(const QString& folder) {
    return QDir::toNativeSeparators(
        QDir::cleanPath(QDir(QDir::fromNativeSeparators(folder)).absolutePath()));
}

QString internal(const QString& folder) {
    return QDir::fromNativeSeparators(folder);
}

bool canList(const QString& folder) {
    const QFileInfo info(internal(folder));
    if (!info.exists() || !info.isDir() || !info.isReadable()) return false;
#ifndef Q_OS_WIN
    // Without search permission the folder's entries cannot be looked at.
    if (!info.isExecutable()) return false;
#endif
    return true;
}

// The folder the panes start on: the process's current folder or, when that has gone (removed
// while the program ran), the first drive that can be read, else the root folder.
QString startingFolder() {
    const QString current = QDir::currentPath();
    if (!current.isEmpty() && canList(current)) return current;
    // Takes drives in list order. The result has forward slashes, like currentPath, so callers
    // that show it pass it through folderText.
    for (const QString& drive : driveSource().drives()) {
        if (driveSource().canRead(drive)) return internal(drive);
    }
    return QDir::rootPath();
}

// Whether the folder lies on the drive whose root is given (both in internal spelling).
bool liesOn(const QString& folder, const QString& root) {
    if (root.isEmpty()) return false;
    if (folder.compare(root, fileNameCase()) == 0) return true;
    // The closing slash keeps "/media/usb2" from counting as part of "/media/usb". A root that
    // already ends in one, such as "/" or "C:/", is used as it is, since a doubled slash would
    // match no cleaned path.
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return folder.startsWith(prefix, fileNameCase());
}

// Index of the drive holding the folder: the longest root it lies on; -1 when none.
int driveIndexOf(const QStringList& drives, const QString& folder) {
    const QString f = QDir::cleanPath(internal(folder));
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < drives.size(); ++i) {
        const QString root = QDir::cleanPath(internal(drives[i]));
        // With drives "/" and "/media/usb" and the folder "/media/usb/pics", both roots match;
        // length 10 beats length 1, so the result is index 1. Of equally long roots the first
        // stays.
        if (liesOn(f, root) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    return best;
}

#ifndef Q_OS_WIN
bool isPseudoMount(const QStorageInfo& volume) {
    static const QSet<QByteArray> pseudoTypes = {
        "proc",     "sysfs",           "devtmpfs",   "devpts",    "cgroup",
        "cgroup2",  "securityfs",      "pstore",     "debugfs",   "tracefs",
        "configfs", "fusectl",         "mqueue",     "hugetlbfs", "bpf",
        "autofs",   "binfmt_misc",     "efivarfs",   "nsfs",      "rpc_pipefs",
        "ramfs",    "squashfs",        "devfs",      "fdescfs",   "selinuxfs",
        "nfsd",     "fuse.gvfsd-fuse", "fuse.portal"};
    const QString root = volume.rootPath();
    // Tested first, so that the root stays a drive even when its file system type, squashfs for
    // instance, is in the set above.
    if (root == QLatin1String("/")) return false;
    // Nothing mounted in the system's own places is a drive, except removable media; elsewhere
    // a memory file system such as /tmp holds the user's files, a pseudo file system does not.
    static const QStringList systemPlaces = {QStringLiteral("/proc"), QStringLiteral("/sys"),
                                             QStringLiteral("/dev"),  QStringLiteral("/run"),
                                             QStringLiteral("/snap"), QStringLiteral("/var/lib")};
    // Must come before the loop, where "/run" would claim these mounts as well.
    if (root.startsWith(QLatin1String("/run/media/"))) return false;
    for (const QString& place : systemPlaces) {
        if (liesOn(root, place)) return true;
    }
    return pseudoTypes.contains(volume.fileSystemType());
}
#endif

std::int16_t toInt16(const scoring::Value& value) {
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    // Clamping precedes the cast because casting a double outside the target's range is undefined;
    // 40000 becomes 32767.
    const double number = std::nearbyint(value.toNumber());
    return static_cast<std::int16_t>(std::clamp(number, -32768.0, 32767.0));
}

// Returned by reference so that setDriveSource can assign to it. An empty pointer stands for the
// machine's own drives.
std::shared_ptr<DriveSource>& installedSource() {
    static std::shared_ptr<DriveSource> source;
    return source;
}

// Draws each folder entry indented by its level, as a folder list box does.
class IndentDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented = option;
        // Only the left edge moves, so the entry keeps its right edge. At level 2 with an indent
        // of 12 the content starts 24 pixels further in.
        indented.rect.setLeft(option.rect.left() + indent(option) * index.data(kLevelRole).toInt());
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Must grow by the same amount that paint shifts, or the ends of deeply nested names would
        // not be counted in the list's scrollable width.
        size.rwidth() += indent(option) * index.data(kLevelRole).toInt();
        return size;
    }

private:
    static int indent(const QStyleOptionViewItem& option) {
        // Follows the font with a floor of 8 pixels: a height of 16 gives 12, while a height of 9
        // gives 6 and is raised to 8.
        return qMax(8, option.fontMetrics.height() * 3 / 4);
    }
};

}  // namespace

// ---- Drive sources ---------------------------------------------------------------------------

QString DriveSource::folderOf(const QString& drive) const {
    // The current folder belongs to the drive with the longest root it lies on.
    const QString current = startingFolder();
    const QStringList all = drives();
    const int holding = driveIndexOf(all, current);
    // Only the longest matching root owns the current folder: in "/media/usb/pics", choosing "/"
    // leads to "/" when "/media/usb" is also a drive. When no listed drive holds the folder, the
    // given drive is tested by itself.
    const bool onThisDrive =
        holding >= 0 ? all[holding] == drive : driveIndexOf(QStringList{drive}, current) == 0;
    return onThisDrive ? folderText(current) : folderText(drive);
}

QStringList SystemDriveSource::drives() const {
    QStringList roots;
#ifdef Q_OS_WIN
    // Every drive letter, also those with no disc in them: choosing one is undone.
    for (const QFileInfo& drive : QDir::drives()) roots << drive.absoluteFilePath();
#else
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || volume.bytesTotal() <= 0) continue;
        if (isPseudoMount(volume)) continue;
        const QString root = QDir::cleanPath(volume.rootPath());
        // Several file systems mounted on one path give a single entry.
        if (!roots.contains(root)) roots << root;
    }
    std::sort(roots.begin(), roots.end(), [](const QString& a, const QString& b) {
        // Puts "/" before everything else. The second condition makes "/" compared with itself
        // false, as std::sort needs a strict order.
        if (a == QLatin1String("/") || b == QLatin1String("/"))
            return a == QLatin1String("/") && b != a;
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
#endif
    QStringList texts;
    for (const QString& root : roots) texts << QDir::toNativeSeparators(root);
    return texts;
}

bool SystemDriveSource::canRead(const QString& drive) const {
    // Both tests are needed: the first looks at the folder, the second at the volume that holds
    // it.
    if (!canList(drive)) return false;
    const QStorageInfo volume(internal(drive));
    return volume.isValid() && volume.isReady();
}

bool FixedDriveSource::canRead(const QString& drive) const {
    // The mark is matched by exact drive text, and an unmarked drive must still be a listable
    // folder on disk.
    return !m_unreadable.contains(drive) && canList(drive);
}

void FixedDriveSource::setReadable(const QString& drive, bool readable) {
    // Removing first keeps a drive in the list at most once, so one later call with true clears
    // the mark however often it was set.
    m_unreadable.removeAll(drive);
    if (!readable) m_unreadable << drive;
}

// The old source loses the process's share of its ownership here, so a reference obtained earlier
// from driveSource must not be used after this call.
void setDriveSource(std::shared_ptr<DriveSource> source) {
    installedSource() = std::move(source);
}

const DriveSource& driveSource() {
    static const SystemDriveSource system;
    const std::shared_ptr<DriveSource>& source = installedSource();
    if (source) return *source;
    return system;
}

// ---- DriveList -------------------------------------------------------------------------------

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("Drive1"));
    const QStringList drives = driveSource().drives();
    addItems(drives);
    // Runs before connectDriveChange can be attached, so this first selection moves no folder
    // list. A starting folder on no listed drive selects the first entry; an empty list selects
    // none.
    const int current = driveIndexOf(drives, startingFolder());
    setCurrentIndex(current >= 0 ? current : (drives.isEmpty() ? -1 : 0));
}

// ---- FolderList ------------------------------------------------------------------------------

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("Dir1"));
    setItemDelegate(new IndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openEntryAt(row(item)); });
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The flag is read at each click, so setOpenOnSingleClick takes effect at any time.
        if (m_openOnSingleClick) openEntryAt(row(item));
    });
    // Assigned directly because setPath refuses a folder that cannot be listed, which would leave
    // fill without a path to start from.
    m_path = folderText(startingFolder());
    fill();
}

bool FolderList::setPath(const QString& folder) {
    if (folder.isEmpty() || !canList(folder)) return false;
    const QString path = folderText(folder);
    // Compared before m_path is overwritten. On Windows, "c:\pics" after "C:\Pics" takes over the
    // new spelling and refills the list but raises no signal.
    const bool moved = path.compare(m_path, fileNameCase()) != 0;
    m_path = path;
    fill();
    // Emitted last, so receivers find the new path and the new entries in place.
    if (moved) emit changed(m_path);
    return true;
}

bool FolderList::openEntryAt(int row) {
    // A copy of the path, because setPath refills the list and deletes the entry it came from. A
    // row out of range ends here without a message.
    const QString folder = entryPath(row);
    if (folder.isEmpty()) return false;
    if (setPath(folder)) return true;
    emit openFailed(QStringLiteral("The folder %1 cannot be opened. It may have been removed, "
                                   "or it may not be readable.")
                        .arg(folder));
    // Show what is there now; when the current folder itself has gone, its nearest parent.
    QString place = m_path;
    // If "/a/b" has been removed while "/a/b/c" was current, this climbs to "/a". The root is its
    // own parent, which ends the loop.
    while (!canList(place)) {
        const QString parent = folderText(QFileInfo(internal(place)).path());
        if (parent == place) break;
        place = parent;
    }
    // Raises changed only if the climb led to another folder. When not even the root can be
    // listed, the path stays and just the entries are rebuilt.
    if (!setPath(place)) fill();
    return false;
}

QString FolderList::entryPath(int row) const {
    const QListWidgetItem* entry = item(row);
    return entry ? entry->data(kPathRole).toString() : QString();
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    // Enter is used up here and does not reach the base class; without a current row it is passed
    // on like other keys.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
        openEntryAt(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void FolderList::fill() {
    // Deletes all items, so item pointers and row numbers taken before a refill no longer hold.
    clear();
    // The levels from the root down to the current folder.
    QStringList levels;
    QString level = internal(m_path);
    // Climbs until a folder is its own parent. "/media/usb/pics" gives "/", "/media", "/media/usb"
    // and "/media/usb/pics" at levels 0 to 3, and its subfolders then get level 4.
    for (;;) {
        levels.prepend(level);
        const QString parent = QDir::cleanPath(QFileInfo(level).path());
        if (parent.compare(level, fileNameCase()) == 0) break;
        level = parent;
    }
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    int depth = 0;
    for (const QString& folder : levels) {
        // The root has an empty file name, so its whole path is shown instead.
        const QString name =
            depth == 0 ? QDir::toNativeSeparators(folder) : QFileInfo(folder).fileName();
        auto* entry = new QListWidgetItem(open, name, this);
        entry->setData(kPathRole, QDir::toNativeSeparators(folder));
        entry->setData(kLevelRole, depth);
        ++depth;
    }
    // Must be taken before the subfolders are appended, while the current folder's entry is still
    // the last row.
    m_currentRow = count() - 1;
    // Hidden folders are left out, as the filter does not ask for them. An unreadable folder
    // simply yields no subfolders.
    const QFileInfoList subfolders =
        QDir(internal(m_path))
            .entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot,
                           QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QFileInfo& sub : subfolders) {
        auto* entry = new QListWidgetItem(closed, sub.fileName(), this);
        entry->setData(kPathRole, folderText(sub.absoluteFilePath()));
        entry->setData(kLevelRole, depth);
    }
    setCurrentRow(m_currentRow);
}

// ---- FileList --------------------------------------------------------------------------------

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("File1"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit fileClicked(item->text()); });
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { emit fileDoubleClicked(item->text()); });
    setPath(startingFolder());
}

bool FileList::setPath(const QString& folder) {
    m_path = folderText(folder);
    // Comes before the check so that names from the previous folder never stand under the new
    // path. It also drops the selection, leaving fileName empty.
    clear();
    if (!canList(m_path)) return false;
    addItems(QDir(internal(m_path))
                 .entryList(QDir::Files, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware));
    return true;
}

QString FileList::fileName() const {
    const QListWidgetItem* entry = currentItem();
    // The current item can be unselected, for example after a Ctrl+click on it, so being current
    // is not enough.
    return entry && entry->isSelected() ? entry->text() : QString();
}

bool FileList::clickFile(const QString& name) {
    const QList<QListWidgetItem*> found =
        findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty()) return false;
    setCurrentItem(found.first());
    // Selecting from code does not raise itemClicked, so the signal is sent by hand.
    emit fileClicked(name);
    return true;
}

void FileList::keyPressEvent(QKeyEvent* event) {
    // Remembered so that a key that leaves the row where it is, such as Down on the last file,
    // does not report the file again.
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentItem() != nullptr) emit fileClicked(currentItem()->text());
}

// ---- Coupling --------------------------------------------------------------------------------

QString joinFolderAndFile(const QString& folder, const QString& name) {
    return folder + QDir::separator() + name;
}

void runDriveChange(AssessmentState& state, DriveList& drive, FolderList& dir) {
    const QString selected = drive.drive();
    const DriveSource& source = driveSource();
    // The tests stop at the first failure. setPath can still refuse after canRead has agreed,
    // because folderOf may name a folder deeper in the drive. On success the folder list's changed
    // signal has been handled before LastDriveIndex is updated.
    const bool moved =
        !selected.isEmpty() && source.canRead(selected) && dir.setPath(source.folderOf(selected));
    if (moved) {
        state.LastDriveIndex = scoring::Value(static_cast<std::int16_t>(drive.currentIndex()));
        return;
    }
    // Undo silently: go back to the last drive that could be read. Selecting it runs this once
    // more for that drive; selecting the entry already selected raises nothing, which is the end.
    const int remembered = toInt16(state.LastDriveIndex);
    // With 0 remembered and an unreadable drive chosen at 2, this selects 0 and the connected
    // handler runs again for it. If 0 fails too, selecting it again raises nothing. A remembered
    // index outside the list leaves the selection alone.
    if (remembered >= 0 && remembered < drive.count()) drive.setCurrentIndex(remembered);
}

void connectDriveChange(AssessmentState& state, DriveList& drive, FolderList& dir) {
    // The connection ends with the drive list, its context object, but the folder list may be
    // destroyed earlier, hence the guarded pointer.
    QPointer<FolderList> folders(&dir);
    QObject::connect(&drive, &QComboBox::currentIndexChanged, &drive,
                     [&state, &drive, folders](int) {
                         if (folders) runDriveChange(state, drive, *folders);
                     });
}

void connectPictureFilePanes(AssessmentState& state, FolderList& dir, FileList& file,
                             QLineEdit& pathText) {
    QPointer<FileList> files(&file);
    QPointer<QLineEdit> text(&pathText);
    // The file list is the context object of both connections, so it exists whenever they run and
    // needs no test; the path text may go first and is tested.
    QObject::connect(&dir, &FolderList::changed, &file, [files, text](const QString& folder) {
        files->setPath(folder);
        // Read back after setPath, which stores the folder even when it cannot be listed, so the
        // text and later file clicks use the same spelling.
        if (text) text->setText(files->path());
    });
    QObject::connect(&file, &FileList::fileClicked, &file,
                     [&state, files, text](const QString& name) {
                         // The name is stored before the text changes and the full path after it,
                         // so a slot on the text's change sees the new name with the previous
                         // PicturePath.
                         state.PictureFileName = name;
                         const QString full = joinFolderAndFile(files->path(), name);
                         if (text) text->setText(full);
                         state.PicturePath = full;
                     });
}
