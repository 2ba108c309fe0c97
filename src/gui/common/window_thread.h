#pragma once
#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <type_traits>
#include <utility>

namespace linvara::gui {

// Runs `f` on the window's (the application's) thread and returns what it
// returns: at once when called there, else the calling thread waits while
// the window's event loop runs it. Widgets, message boxes and questions are
// only ever touched there, also when the core reports from long work.
template <class F>
auto OnWindowThread(F&& f) -> decltype(f()) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() == app->thread()) return f();
    if constexpr (std::is_void_v<decltype(f())>) {
        QMetaObject::invokeMethod(app, std::forward<F>(f), Qt::BlockingQueuedConnection);
    } else {
        decltype(f()) result{};
        QMetaObject::invokeMethod(app, [&] { result = f(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

}  // namespace linvara::gui
