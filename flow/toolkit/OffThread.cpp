#include "flow/toolkit/OffThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace toolkit {

namespace {

struct Completion {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
};

}  // namespace

bool runOffWindowThread(std::function<void()> work, std::chrono::milliseconds limit) {
    auto completion = std::make_shared<Completion>();
    std::thread([completion, work = std::move(work)] {
        work();
        const std::lock_guard<std::mutex> lock(completion->mutex);
        completion->finished = true;
        completion->done.notify_all();
    }).detach();

    const auto deadline = std::chrono::steady_clock::now() + limit;
    constexpr auto kSlice = std::chrono::milliseconds(15);
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(completion->mutex);
            const auto now = std::chrono::steady_clock::now();
            if (completion->finished) return true;
            if (now >= deadline) return false;
            const auto wait = std::min<std::chrono::steady_clock::duration>(kSlice, deadline - now);
            if (completion->done.wait_for(lock, wait, [&] { return completion->finished; }))
                return true;
        }
        // Keep the windows painted while the work runs.
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

}  // namespace toolkit
