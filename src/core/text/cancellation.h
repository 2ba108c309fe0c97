#pragma once
#include <atomic>

namespace linvara {

// A request to stop long work, made from another thread (the window's 取消)
// and obeyed by the thread doing the work.
class CancelFlag {
public:
    void Request() { requested_.store(true, std::memory_order_relaxed); }
    bool Requested() const { return requested_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> requested_{false};
};

// While it lives, the work of this thread obeys `flag` (none: cannot be
// cancelled, e.g. after a commit whose follow-up must complete): every
// SQLite statement is interrupted, every file write is abandoned before it
// replaces its target, and CancelRequested() is true once it is requested.
// Scopes nest; the outer one holds again when the inner one ends.
class CancelScope {
public:
    explicit CancelScope(const CancelFlag* flag);
    ~CancelScope();
    CancelScope(const CancelScope&) = delete;
    CancelScope& operator=(const CancelScope&) = delete;

private:
    const CancelFlag* outer_;
};

// Whether the work of this thread has been asked to stop.
bool CancelRequested();

// The cause a failure names when the user cancelled it.
inline constexpr const char* kCancelledCause = "已取消";

}  // namespace linvara
