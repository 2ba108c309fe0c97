#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <vector>

#include "text/cancellation.h"

class QLabel;
class QProgressBar;
class QProgressDialog;
class QPushButton;
class QStatusBar;
class QWidget;

namespace linvara::gui {

// How far long work got: written by the work's thread, shown by the window's.
struct WorkProgress {
    std::atomic<long long> done{0};
    std::atomic<long long> total{0};  // 0: not known
    void Set(long long d, long long t) {
        total.store(t, std::memory_order_relaxed);
        done.store(d, std::memory_order_relaxed);
    }
};

// Work that may take longer than half a second runs here, on a thread of its
// own, while the window goes on repainting and can be moved. Meanwhile the
// user's input reaches only 取消 and the message boxes the work raises, so
// no second command starts and nothing changes or reads the list the work
// may change; the widgets that show the list keep what they showed. Past
// half a second the status bar shows what runs, how far it got and 取消,
// which asks the work to stop (text/cancellation.h): its transaction is not
// committed and no file it writes replaces the one before. Work started from
// a dialog shows them over the dialog instead, where the user can reach them.
class LongWork : public QObject {
    Q_OBJECT
public:
    // Its widgets are added to `statusBar`, hidden while nothing runs.
    explicit LongWork(QStatusBar& statusBar, QObject* parent = nullptr);
    ~LongWork() override;

    // The widgets that show the list and so must not repaint while work
    // may change it.
    void SetFrozen(std::vector<QWidget*> widgets);

    enum class Outcome {
        Done,       // ran to its end (also when 取消 came too late to stop it)
        Cancelled,  // 取消 was pressed while it ran; `work` says what it left
        Refused,    // not run: other work was running
    };
    // Runs `work` on its own thread and returns when it has ended. The core
    // reports its progress through Report; `work` returns true when it
    // completed, false when it stopped (failed or cancelled).
    // Without `cancellable` 取消 is not offered (taking back a step of the
    // history, which must then either complete or fail).
    Outcome Run(const QString& what, const std::function<bool()>& work, bool cancellable = true);
    // Progress reported by the core from the work's thread (Reporter::Progress)
    // into the work running; nothing while none runs.
    void Report(long long done, long long total);
    bool Busy() const { return busy_; }
    // The text shown while work runs, for tests.
    QString Text() const;
    // Tests: 取消 as the user presses it, once the indicator has been shown.
    void PressCancel();
    // How long work runs before the indicator shows (ms); tests set 0.
    void SetShowDelay(int ms) { showDelay_ = ms; }

signals:
    // The indicator has been shown for the work now running.
    void shown();
    // 取消 stopped the work `what`.
    void cancelled(const QString& what);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowProgress(const QString& what, const WorkProgress& progress);
    void OnCancel();

    QLabel* text_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    QPointer<QProgressDialog> dialog_;  // over the dialog the work was started from
    QPointer<QWidget> startModal_;      // that dialog
    std::vector<QPointer<QWidget>> frozen_;
    CancelFlag* flag_ = nullptr;  // of the work running
    std::atomic<WorkProgress*> progress_{nullptr};
    bool busy_ = false;
    bool shown_ = false;  // the indicator, for the work running
    int showDelay_ = 500;
};

// Runs `work` as the long work of the window `near` belongs to (see
// LongWork::Run), or on this thread with the wait cursor when that window
// has none (a dialog on its own, a test).
LongWork::Outcome RunLongWork(QWidget* near, const QString& what, const std::function<bool()>& work,
                              bool cancellable = true);

}  // namespace linvara::gui
