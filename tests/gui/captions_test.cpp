// Windows show their caption whole: message boxes, which size themselves to
// their text, and dialogs run modally, each as the real services show them.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "common/qt_ui_services.h"
#include "gui_test_support.h"

using namespace linvara::gui;

namespace {

// Runs `show` and, once its modal window is up, notes that window's caption
// and width and closes it.
struct Shown {
    QString caption;
    int width = 0;
};
Shown WhileModal(const std::function<void()>& show) {
    Shown shown;
    QObject watching;  // ends the looking when `show` returns
    std::function<void()> look;
    look = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {  // not up yet
            QTimer::singleShot(10, &watching, look);
            return;
        }
        shown.caption = modal->windowTitle();
        shown.width = modal->width();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            box->done(0);
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    };
    QTimer::singleShot(0, &watching, look);
    show();
    return shown;
}

}  // namespace

class CaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::IsolateSettings(); }

    void messageBoxesShowTheirCaption_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::newRow("info") << 0 << AppTitle();
        QTest::newRow("warning") << 1 << QStringLiteral("提示");
        QTest::newRow("yes/no") << 2 << AppTitle();
        QTest::newRow("two ways and cancel") << 3 << AppTitle();
    }
    void messageBoxesShowTheirCaption() {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        const QString text = QStringLiteral("请输入一个数字。");
        // The fault: a box of this short text is narrower than its caption.
        QMessageBox bare(QMessageBox::Information, AppTitle(), text, QMessageBox::Ok);
        bare.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bare));
        QVERIFY(bare.width() < CaptionWidth(AppTitle()));
        bare.hide();

        QtUiServices ui;
        const Shown shown = WhileModal([&] {
            switch (kind) {
            case 0: ui.Info(text); break;
            case 1: ui.Warning(text); break;
            case 2: ui.AskYesNoDefaultNo(text); break;
            default: ui.AskConflict(text); break;
            }
        });
        QCOMPARE(shown.caption, caption);
        QVERIFY2(shown.width >= CaptionWidth(caption), qPrintable(QString::number(shown.width)));
    }

    // A dialog with less in it than its caption is as wide as the caption;
    // one that is wider already keeps its width.
    void dialogsShowTheirCaption() {
        QtUiServices ui;
        QDialog small;
        small.setWindowTitle(QStringLiteral("线路平面图导出与打印设置"));
        const Shown shown = WhileModal([&] { ui.Exec(small); });
        QCOMPARE(shown.caption, small.windowTitle());
        QVERIFY2(shown.width >= CaptionWidth(small.windowTitle()), qPrintable(QString::number(shown.width)));

        QDialog wide;
        wide.setWindowTitle(QStringLiteral("设置"));
        wide.setMinimumWidth(600);
        const Shown wideShown = WhileModal([&] { ui.Exec(wide); });
        QCOMPARE(wide.minimumWidth(), 600);
        QVERIFY(wideShown.width >= 600);
    }
};

QTEST_MAIN(CaptionsTest)
#include "captions_test.moc"
