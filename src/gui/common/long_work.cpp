#include "common/long_work.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

namespace linvara::gui {
namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        // Not input, but they make views read their model: the list may be changing.
        case QEvent::ToolTip:
        case QEvent::WhatsThis:
        case QEvent::QueryWhatsThis:
        case QEvent::StatusTip:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::HoverLeave:
            return true;
        default:
            return false;
    }
}

bool IsWithin(QObject* object, const QWidget* ancestor) {
    for (auto* w = qobject_cast<QWidget*>(object); w != nullptr; w = w->parentWidget())
        if (w == ancestor) return true;
    return false;
}

}  // namespace

LongWork::LongWork(QStatusBar& statusBar, QObject* parent)
    : QObject(parent), text_(new QLabel), bar_(new QProgressBar), cancel_(new QPushButton(QStringLiteral("取消"))) {
    text_->setObjectName("workText");
    bar_->setObjectName("workProgress");
    cancel_->setObjectName("workCancel");
    bar_->setMaximumWidth(200);
    bar_->setTextVisible(true);
    cancel_->setToolTip(QStringLiteral("停止正在进行的操作，工程保持操作之前的状态"));
    statusBar.addPermanentWidget(text_);
    statusBar.addPermanentWidget(bar_);
    statusBar.addPermanentWidget(cancel_);
    for (QWidget* w : {static_cast<QWidget*>(text_), static_cast<QWidget*>(bar_), static_cast<QWidget*>(cancel_)})
        w->hide();
    connect(cancel_, &QPushButton::clicked, this, &LongWork::OnCancel);
}

void LongWork::OnCancel() {
    if (flag_ == nullptr || flag_->Requested() || !cancel_->isEnabled()) return;
    flag_->Request();
    cancel_->setEnabled(false);
    text_->setText(text_->text() + QStringLiteral("（正在取消…）"));
    if (dialog_) dialog_->setLabelText(text_->text());
}

void LongWork::PressCancel() {
    if (dialog_)
        emit dialog_->canceled();  // as its button does
    else
        cancel_->click();
}

LongWork::~LongWork() = default;

void LongWork::SetFrozen(std::vector<QWidget*> widgets) {
    frozen_.assign(widgets.begin(), widgets.end());
}

QString LongWork::Text() const { return shown_ ? text_->text() : QString(); }

bool LongWork::eventFilter(QObject* watched, QEvent* event) {
    if (!busy_ || !IsUserInput(event->type())) return false;
    if (IsWithin(watched, cancel_) || (dialog_ && IsWithin(watched, dialog_))) return false;
    // A question the work asks is answered as usual; the dialog the work was
    // started from waits like the window.
    if (QWidget* modal = QApplication::activeModalWidget();
        modal != nullptr && modal != startModal_ && IsWithin(watched, modal))
        return false;
    return true;
}

void LongWork::ShowProgress(const QString& what, const WorkProgress& progress) {
    const long long total = progress.total.load(std::memory_order_relaxed);
    const long long done = std::min(progress.done.load(std::memory_order_relaxed), total);
    const int maximum = total > 0 ? 1000 : 0;  // 0: busy, without a known end
    const int value = total > 0 ? static_cast<int>(done * 1000 / total) : 0;
    if (dialog_) {
        dialog_->setMaximum(maximum);
        dialog_->setValue(value);
    } else {
        bar_->setRange(0, maximum);
        bar_->setValue(value);
    }
    if (std::exchange(shown_, true)) return;
    text_->setText(QStringLiteral("正在%1…").arg(what));
    if (dialog_) {
        dialog_->setLabelText(text_->text());
        dialog_->show();
    } else {
        text_->show();
        bar_->show();
        cancel_->setVisible(cancel_->isEnabled());
    }
    emit shown();
}

void LongWork::Report(long long done, long long total) {
    if (WorkProgress* progress = progress_.load()) progress->Set(done, total);
}

LongWork::Outcome LongWork::Run(const QString& what, const std::function<bool()>& work,
                                bool cancellable) {
    if (busy_) return Outcome::Refused;
    CancelFlag flag;
    WorkProgress progress;
    bool completed = false;
    busy_ = true;
    flag_ = &flag;
    progress_ = &progress;
    cancel_->setVisible(false);
    cancel_->setEnabled(cancellable);
    // Started from a dialog: the window's status bar cannot be reached.
    startModal_ = QApplication::activeModalWidget();
    if (QWidget* modal = startModal_) {
        dialog_ = new QProgressDialog(what, cancellable ? QStringLiteral("取消") : QString(), 0, 0, modal);
        dialog_->setObjectName("workDialog");
        dialog_->setWindowTitle(what);
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setMinimumDuration(std::numeric_limits<int>::max());  // shown by this class, after the delay
        dialog_->reset();
        if (!cancellable) dialog_->setCancelButton(nullptr);
        connect(dialog_, &QProgressDialog::canceled, this, &LongWork::OnCancel);
    }
    qApp->installEventFilter(this);
    std::vector<QWidget*> frozen;
    for (const QPointer<QWidget>& w : frozen_)
        if (w && w->updatesEnabled()) {
            w->setUpdatesEnabled(false);
            frozen.push_back(w);
        }
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    const auto ended = qScopeGuard([&] {
        QGuiApplication::restoreOverrideCursor();
        for (QWidget* w : frozen) w->setUpdatesEnabled(true);
        qApp->removeEventFilter(this);
        for (QWidget* w : {static_cast<QWidget*>(text_), static_cast<QWidget*>(bar_), static_cast<QWidget*>(cancel_)})
            w->hide();
        cancel_->setEnabled(true);
        delete dialog_;
        startModal_ = nullptr;
        shown_ = false;
        progress_ = nullptr;
        flag_ = nullptr;
        busy_ = false;
    });

    QEventLoop loop;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        const CancelScope scope(cancellable ? &flag : nullptr);
        // Nothing may leave a thread: what the work did not complete is a failure.
        try {
            completed = work();
        } catch (...) {
            completed = false;
        }
    }));
    connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] {
        if (clock.elapsed() >= showDelay_) ShowProgress(what, progress);
    });
    tick.start(std::clamp(showDelay_, 10, 100));
    thread->start();
    loop.exec();
    thread->wait();
    tick.stop();
    if (!flag.Requested() || completed) return Outcome::Done;
    emit cancelled(what);
    return Outcome::Cancelled;
}

LongWork::Outcome RunLongWork(QWidget* near, const QString& what, const std::function<bool()>& work,
                              bool cancellable) {
    for (QWidget* w = near; w != nullptr; w = w->parentWidget())
        if (auto* longWork = w->findChild<LongWork*>(QString(), Qt::FindDirectChildrenOnly))
            return longWork->Run(what, work, cancellable);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    work();
    QGuiApplication::restoreOverrideCursor();
    return LongWork::Outcome::Done;
}

}  // namespace linvara::gui
