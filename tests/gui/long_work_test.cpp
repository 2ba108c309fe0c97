// Long work off the window's thread on a generated 100 000-point project:
// 取消 leaves the file byte for byte as it was and the list as shown, the
// window goes on handling events meanwhile, and a second command is refused.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <memory>

#include "app/command_ids.h"
#include "app/linvara_app.h"
#include "app/main_window.h"
#include "app/project_document.h"
#include "common/long_work.h"
#include "gui_test_support.h"
#include "project_generator.h"
#include "text/cancellation.h"
#include "views/check_panel.h"

using namespace linvara;
using namespace linvara::gui;
using namespace linvara::gui::testing;
using linvara::testing::TempDir;

namespace {

QByteArray Bytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Counts the key presses that reach the widget it watches.
class KeyCounter : public QObject {
public:
    int keys = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        keys += event->type() == QEvent::KeyPress;
        return false;
    }
};

std::vector<std::string> Ids(const DHPointList& list) {
    std::vector<std::string> ids;
    ids.reserve(list.size());
    for (const DHPoint& p : list) ids.push_back(p.GPS_ID);
    return ids;
}

}  // namespace

class LongWorkTest : public QObject {
    Q_OBJECT

    TempDir dir_;
    std::string large_, small_;
    std::unique_ptr<FakeUi> ui_;
    std::unique_ptr<LinvaraApp> app_;

    MainWindow& Start() {
        app_ = std::make_unique<LinvaraApp>(*ui_);
        MainWindow& frame = app_->InitInstance(QString());
        frame.findChild<LongWork*>()->SetShowDelay(0);
        return frame;
    }
    static LongWork& Work(MainWindow& frame) { return *frame.findChild<LongWork*>(); }
    // 取消 as soon as the indicator shows; `shown` receives what it said.
    static void CancelWhenShown(MainWindow& frame, QString* shown = nullptr) {
        LongWork& work = Work(frame);
        QObject::connect(&work, &LongWork::shown, &work, [&work, shown] {
            if (shown) *shown = work.Text();
            work.PressCancel();
        });
    }

private slots:
    void initTestCase() {
        IsolateSettings();
        large_ = dir_.File("route.PD");
        bench::WriteCollectorFile(large_, bench::GenerateProject(100000, 2000, 100));
        small_ = WriteSmallProject(dir_);
    }
    void init() { ui_ = std::make_unique<FakeUi>(); }
    void cleanup() {
        app_.reset();
        ui_.reset();
    }

    // The command's transaction is not committed: the file is the same bytes,
    // the list the same order, and nothing went on the history.
    void cancelledOrderLeavesTheProjectAsItWas() {
        MainWindow& frame = Start();
        QVERIFY(frame.OpenProjectFile(QString::fromStdString(large_)));
        const QByteArray before = Bytes(large_);
        const std::vector<std::string> shown = Ids(frame.Document().Points());
        QString shownText;
        CancelWhenShown(frame, &shownText);
        frame.Action(cmd::AutoJOrder)->trigger();
        QCOMPARE(shownText, QStringLiteral("正在自动J桩排序…"));
        QCOMPARE(Bytes(large_), before);
        QVERIFY(!QFile::exists(QString::fromStdString(large_ + "-journal")));
        QVERIFY(Ids(frame.Document().Points()) == shown);
        QCOMPARE(frame.Document().History().count(), 0);
        QVERIFY(!frame.Document().IsModified());
        QCOMPARE(frame.MessageText(), QStringLiteral("已取消自动J桩排序"));
        QVERIFY(!Work(frame).Busy());
        // Not cancelled, the same command completes and is stored.
        QObject::disconnect(&Work(frame), &LongWork::shown, nullptr, nullptr);
        frame.Action(cmd::AutoJOrder)->trigger();
        QCOMPARE(frame.Document().History().count(), 1);
        QVERIFY(Bytes(large_) != before);
    }

    // Cancelled while it reads, the project open before stays open.
    void cancelledOpenKeepsTheOpenProject() {
        MainWindow& frame = Start();
        QVERIFY(frame.OpenProjectFile(QString::fromStdString(small_)));
        CancelWhenShown(frame);
        QVERIFY(!frame.OpenProjectFile(QString::fromStdString(large_)));
        QCOMPARE(frame.Document().Path(), QString::fromStdString(small_));
        QCOMPARE(frame.PointTable().Model().rowCount(), static_cast<int>(frame.Document().Points().size()));
        QVERIFY(ui_->messages.empty());
    }

    // While the check runs: timers fire, the user's keys are held back, and
    // another command asking for long work is refused rather than run inside it.
    void windowKeepsItsEventsButTakesNoSecondCommand() {
        MainWindow& frame = Start();
        QVERIFY(frame.OpenProjectFile(QString::fromStdString(large_)));
        LongWork& work = Work(frame);
        int ticks = 0;
        QTimer ticking;
        QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
        ticking.start(5);
        KeyCounter reached;
        frame.PointTable().installEventFilter(&reached);
        LongWork::Outcome second = LongWork::Outcome::Done;
        QObject::connect(&work, &LongWork::shown, &work, [&] {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QApplication::sendEvent(&frame.PointTable(), &key);
            second = work.Run(QStringLiteral("第二个"), [] { return true; });
        });
        QVERIFY(frame.Checks().Refresh());
        QVERIFY(ticks > 0);
        QCOMPARE(reached.keys, 0);
        QKeyEvent after(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
        QApplication::sendEvent(&frame.PointTable(), &after);
        QCOMPARE(reached.keys, 1);
        QCOMPARE(second, LongWork::Outcome::Refused);
        QCOMPARE(frame.Document().Points().size(), static_cast<size_t>(100000));
    }

    // Work started from a dialog: a second click on the dialog's button
    // waits with the window; the progress window over it takes 取消.
    void theDialogItWasStartedFromWaits() {
        MainWindow& frame = Start();
        QDialog dialog(&frame);
        auto* button = new QPushButton(QStringLiteral("转换"), &dialog);
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
        dialog.setModal(true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        LongWork& work = Work(frame);
        bool overTheDialog = false;
        QObject::connect(&work, &LongWork::shown, &work, [&] {
            QTest::mouseClick(button, Qt::LeftButton);
            auto* progress = dialog.findChild<QProgressDialog*>("workDialog");
            overTheDialog = progress != nullptr && progress->isVisible();
            work.PressCancel();
        });
        const LongWork::Outcome outcome = RunLongWork(button, QStringLiteral("转换"), [] {
            while (!CancelRequested()) QThread::msleep(5);
            return false;
        });
        QCOMPARE(outcome, LongWork::Outcome::Cancelled);
        QVERIFY(overTheDialog);
        QCOMPARE(clicks, 0);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
    }

    // The ORG file chosen is not written when its conversion is cancelled.
    void cancelledOrgWritesNothing() {
        MainWindow& frame = Start();
        QVERIFY(frame.OpenProjectFile(QString::fromStdString(large_)));
        const std::string org = dir_.File("route.org");
        ui_->saveFiles.push_back(QString::fromStdString(org));
        ui_->gateAnswers.push_back(OrgGateChoice::ConvertAnyway);
        // The check before the conversion runs to its end; the conversion is cancelled.
        int shown = 0;
        QObject::connect(&Work(frame), &LongWork::shown, &Work(frame), [&] {
            if (++shown == 2) Work(frame).PressCancel();
        });
        frame.Action(cmd::OrgOutputMenu)->trigger();
        QCOMPARE(shown, 2);
        QVERIFY(!QFile::exists(QString::fromStdString(org)));
        QCOMPARE(frame.MessageText(), QStringLiteral("已取消转换ORG文件"));
    }
};

QTEST_MAIN(LongWorkTest)
#include "long_work_test.moc"
