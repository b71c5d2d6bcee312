#pragma once

#include <chrono>
#include <functional>

namespace toolkit {

// Runs the work on a thread of its own while the window's thread waits for it, still painting
// (user input waits until the work is done). Returns true when the work finished within the
// limit; after the limit the caller goes on without it and the work's thread is left to end by
// itself, so the work must own everything it touches (capture by value or shared pointer).
bool runOffWindowThread(std::function<void()> work, std::chrono::milliseconds limit);

}  // namespace toolkit
