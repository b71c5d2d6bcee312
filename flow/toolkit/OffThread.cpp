#include "flow/toolkit/OffThread.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "flow/toolkit/FileNames.h"

namespace toolkit {

namespace {

struct Completion {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
};

// Starts the work on a detached thread: nothing joins it, at the end of the program neither.
std::shared_ptr<Completion> startDetached(std::function<void()> work) {
    auto completion = std::make_shared<Completion>();
    std::thread([completion, work = std::move(work)] {
        work();
        const std::lock_guard<std::mutex> lock(completion->mutex);
        completion->finished = true;
        completion->done.notify_all();
    }).detach();
    return completion;
}

// Waits for the work until the deadline, keeping the windows painted.
bool waitPainting(Completion& completion, std::chrono::steady_clock::time_point deadline) {
    constexpr auto kSlice = std::chrono::milliseconds(15);
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(completion.mutex);
            const auto now = std::chrono::steady_clock::now();
            if (completion.finished) return true;
            if (now >= deadline) return false;
            const auto wait = std::min<std::chrono::steady_clock::duration>(kSlice, deadline - now);
            if (completion.done.wait_for(lock, wait, [&] { return completion.finished; }))
                return true;
        }
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

bool finished(Completion& completion) {
    const std::lock_guard<std::mutex> lock(completion.mutex);
    return completion.finished;
}

// The busy cursor for as long as it lives, where there are windows.
class BusyCursor final {
public:
    BusyCursor() : m_on(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        if (m_on) QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    ~BusyCursor() {
        if (m_on) QApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool m_on;
};

}  // namespace

bool runOffWindowThread(std::function<void()> work, std::chrono::milliseconds limit) {
    auto completion = startDetached(std::move(work));
    return waitPainting(*completion, std::chrono::steady_clock::now() + limit);
}

bool waitForFolder(const QString& folder, std::function<void()> call, FolderWait wait) {
    const auto began = std::chrono::steady_clock::now();
    auto completion = startDetached(std::move(call));
    if (waitPainting(*completion, began + wait.busyAfter)) return true;
    const BusyCursor busy;
    if (waitPainting(*completion, began + wait.askAfter)) return true;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return waitPainting(*completion, std::chrono::steady_clock::time_point::max());
    }

    // The windows answer again: the box takes the keys and clicks, everything else paints.
    QDialog box;
    box.setObjectName(QStringLiteral("FolderWait"));
    box.setWindowTitle(QStringLiteral("QUELVAR"));
    box.setModal(true);
    auto* layout = new QVBoxLayout(&box);
    auto* text = new QLabel(
        QStringLiteral("The folder %1 does not answer.\n\nThe program waits for it. Press "
                       "Cancel to stop waiting and pick another folder.")
            .arg(shownFileName(QDir::toNativeSeparators(folder))),
        &box);
    text->setObjectName(QStringLiteral("FolderWaitText"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &box);
    cancel->setObjectName(QStringLiteral("FolderWaitCancel"));
    cancel->setDefault(true);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    QObject::connect(cancel, &QPushButton::clicked, &box, &QDialog::reject);
    QTimer poll;
    poll.setInterval(15);
    QObject::connect(&poll, &QTimer::timeout, &box, [&box, &completion] {
        if (finished(*completion)) box.accept();
    });
    poll.start();
    QApplication::restoreOverrideCursor();  // the box is what shows the wait now
    const bool returned = box.exec() == QDialog::Accepted || finished(*completion);
    QApplication::setOverrideCursor(Qt::BusyCursor);  // for the BusyCursor's own restore
    return returned;
}

}  // namespace toolkit
