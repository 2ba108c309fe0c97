// 用户手册 in the program's own window: the guide as HTML or as Markdown,
// its contents list, its pictures and links, a missing guide, and F1.
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <memory>

#include "app/guide_window.h"
#include "app/user_guide.h"
#include "gui_test_support.h"

using namespace linvara::gui;
using namespace linvara::gui::testing;
using linvara::testing::TempDir;
using linvara::testing::WriteFileBytes;

namespace {

// A page of text between the headings, so each heading can scroll to the top.
std::string Filler(bool html) {
    std::string text;
    for (int i = 0; i < 60; ++i) text += html ? "<p>测量说明文字。</p>\n" : "测量说明文字。\n\n";
    return text;
}

std::string LongCommand() {
    std::string line = "linvara-cli export demo.PD";
    for (int i = 0; i < 40; ++i) line += " --kind csv";
    return line;
}

// A row of the table, as long as a paragraph.
std::string LongCell() {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "图纸比例与纸张";
    return text;
}

// The same small guide both ways: three headings, a picture wider than any
// window, a command line longer than any, a table of long rows, a link to a
// heading and one to the web. The HTML carries the page margins the build
// gives it.
void WriteGuide(const TempDir& dir) {
    QDir(QString::fromStdString(dir.Utf8())).mkpath(QStringLiteral("images"));
    QImage wide(2000, 600, QImage::Format_RGB32);
    wide.fill(Qt::darkGreen);
    QVERIFY(wide.save(QString::fromStdString(dir.File("images/wide.png")), "PNG"));
    WriteFileBytes(dir.File("guide.html"),
                   "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>测试手册</title>\n"
                   "<style>body { margin: 2em auto; padding: 0 1em; }</style></head><body>\n"
                   "<h1 id=\"测试手册\">测试手册</h1>\n"
                   "<p><a href=\"#org-转换\">去转换</a> 或 <a href=\"https://example.com/linvara\">网站</a></p>\n" +
                       Filler(true) + "<h2 id=\"打开工程\">打开工程</h2>\n<p><img src=\"images/wide.png\" alt=\"宽图\"></p>\n" +
                       "<pre><code>" + LongCommand() + "</code></pre>\n" +
                       "<table><tr><th>格式</th><th>用途</th></tr><tr><td>PDF</td><td>" + LongCell() + "</td></tr></table>\n" +
                       Filler(true) + "<h2 id=\"org-转换\">ORG 转换</h2>\n" + Filler(true) +
                       "<p><img src=\"images/wide.png\" alt=\"宽图\"></p>\n" + Filler(true) + "</body></html>\n");
    WriteFileBytes(dir.File("guide.md"),
                   "# 测试手册\n\n[去转换](#org-转换) 或 [网站](https://example.com/linvara)\n\n" + Filler(false) +
                       "## 打开工程\n\n![宽图](images/wide.png)\n\n```sh\n" + LongCommand() + "\n```\n\n" +
                       "| 格式 | 用途 |\n|---|---|\n| PDF | " + LongCell() + " |\n\n" + Filler(false) +
                       "## ORG 转换\n\n" + Filler(false) + "![宽图](images/wide.png)\n\n" + Filler(false));
}

QTreeWidgetItem* ContentsItem(const QTreeWidget& contents, const QString& text) {
    const QList<QTreeWidgetItem*> found = contents.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// The heading block with this text.
QTextBlock Heading(const QTextBrowser& browser, const QString& text) {
    for (QTextBlock b = browser.document()->begin(); b.isValid(); b = b.next())
        if (b.blockFormat().headingLevel() > 0 && b.text() == text) return b;
    return {};
}

// Whether the heading is shown at the top of the page.
bool AtTop(const QTextBrowser& browser, const QString& heading) {
    const QTextBlock block = Heading(browser, heading);
    if (!block.isValid()) return false;
    const int top = browser.cursorRect(QTextCursor(block)).top();
    return top >= 0 && top < 40;
}

// Whether every paragraph has its lines: fitting a picture must not leave
// the text around it blank.
bool AllTextLaidOut(const QTextBrowser& browser) {
    for (QTextBlock b = browser.document()->begin(); b.isValid(); b = b.next()) {
        browser.document()->documentLayout()->blockBoundingRect(b);  // laid out by now
        if (!b.text().isEmpty() && b.layout()->lineCount() == 0) return false;
    }
    return true;
}

// Clicks the link whose text is `text`, as a reader would.
void ClickLink(QTextBrowser& browser, const QString& text) {
    QTextCursor link = browser.document()->find(text);
    QVERIFY(!link.isNull());
    link.setPosition(link.selectionStart() + 1);
    const QPoint at = browser.cursorRect(link).center();
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened << url; }
};

class UserGuideTest : public QObject {
    Q_OBJECT

    TempDir dir_;
    FakeUi ui_;

    // The guide window over the fixture, shown, scrolled to the top.
    std::unique_ptr<GuideWindow> Open(const char* name) {
        auto window = std::make_unique<GuideWindow>(ui_);
        if (!window->Load(QString::fromStdString(dir_.File(name)))) return nullptr;
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
        return window;
    }
    // Every behaviour holds for the HTML the build makes and for the Markdown
    // shown where the build had no converter.
    static void BothFormats() {
        QTest::addColumn<QString>("file");
        QTest::newRow("HTML") << "guide.html";
        QTest::newRow("Markdown") << "guide.md";
    }

private slots:
    void initTestCase() {
        IsolateSettings();
        WriteGuide(dir_);
        WriteFileBytes(dir_.File("empty.html"), "");
    }

    // The headings nested by level; a click brings each to the top of the page.
    void contentsMoveTheView_data() { BothFormats(); }
    void contentsMoveTheView() {
        QFETCH(QString, file);
        const auto window = Open(file.toUtf8().constData());
        QVERIFY(window);
        QTreeWidget& contents = window->Contents();
        QCOMPARE(contents.topLevelItemCount(), 1);
        QTreeWidgetItem* title = contents.topLevelItem(0);
        QCOMPARE(title->text(0), QStringLiteral("测试手册"));
        QCOMPARE(title->childCount(), 2);
        QCOMPARE(title->child(0)->text(0), QStringLiteral("打开工程"));
        QCOMPARE(title->child(1)->text(0), QStringLiteral("ORG 转换"));

        QTextBrowser& browser = window->Browser();
        for (const QString heading : {QStringLiteral("ORG 转换"), QStringLiteral("打开工程"), QStringLiteral("测试手册")}) {
            QTreeWidgetItem* item = ContentsItem(contents, heading);
            QVERIFY(item);
            QTest::mouseClick(contents.viewport(), Qt::LeftButton, {}, contents.visualItemRect(item).center());
            QVERIFY2(AtTop(browser, heading), qPrintable(heading));
        }
    }

    // The picture is found beside the guide; it, the command line and the
    // table fit the page, which never scrolls sideways.
    void fitsThePage_data() { BothFormats(); }
    void fitsThePage() {
        QFETCH(QString, file);
        const auto window = Open(file.toUtf8().constData());
        QVERIFY(window);
        QTextBrowser& browser = window->Browser();
        QVERIFY(!browser.document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("images/wide.png"))).isNull());
        QTRY_COMPARE(browser.horizontalScrollBar()->maximum(), 0);
        QVERIFY(AllTextLaidOut(browser));
        // The page grows, the picture with it: the heading read stays in place.
        QVERIFY(window->ShowSection(QStringLiteral("org-转换")));
        const auto headingTop = [&browser] {
            return browser.document()->documentLayout()->blockBoundingRect(Heading(browser, QStringLiteral("ORG 转换"))).top();
        };
        const qreal before = headingTop();
        window->resize(1400, 760);
        QTRY_VERIFY(headingTop() > before + 50);
        QTRY_VERIFY(AtTop(browser, QStringLiteral("ORG 转换")));
        QCOMPARE(browser.horizontalScrollBar()->maximum(), 0);
        QVERIFY(AllTextLaidOut(browser));
    }

    // A link to a heading moves there; a web link goes to the desktop and
    // leaves the guide where it is.
    void links_data() { BothFormats(); }
    void links() {
        QFETCH(QString, file);
        const auto window = Open(file.toUtf8().constData());
        QVERIFY(window);
        QTextBrowser& browser = window->Browser();
        const QUrl source = browser.source();
        ClickLink(browser, QStringLiteral("去转换"));
        QTRY_VERIFY(AtTop(browser, QStringLiteral("ORG 转换")));
        QCOMPARE(browser.source(), source);

        browser.verticalScrollBar()->setValue(0);
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "Open");
        ClickLink(browser, QStringLiteral("网站"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(recorder.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.com/linvara"))});
        QCOMPARE(browser.source(), source);
        QCOMPARE(browser.verticalScrollBar()->value(), 0);
        QVERIFY(ui_.messages.empty());
    }

    // A guide that is not there says so, instead of an empty page.
    void missingGuideSaysSo_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("said");
        QTest::newRow("none found") << QString() << "找不到用户手册";
        QTest::newRow("no such file") << QString::fromStdString(dir_.File("gone.html")) << "找不到用户手册";
        QTest::newRow("a folder") << QString::fromStdString(dir_.File("images")) << "找不到用户手册";
        QTest::newRow("empty file") << QString::fromStdString(dir_.File("empty.html")) << "无法读取用户手册";
    }
    void missingGuideSaysSo() {
        QFETCH(QString, path);
        QFETCH(QString, said);
        GuideWindow window(ui_);
        QVERIFY(window.Load(QString::fromStdString(dir_.File("guide.html"))));  // what was shown goes
        QVERIFY(!window.Load(path));
        QVERIFY2(window.Browser().toPlainText().contains(said), qPrintable(window.Browser().toPlainText()));
        QCOMPARE(window.Contents().topLevelItemCount(), 0);
        QVERIFY(!window.ShowSection(QStringLiteral("org-转换")));
    }

    // F1 opens the window; F1 again brings back the same one, unminimized.
    void f1OpensOneWindow() {
        QWidget frame;
        QAction* action = NewUserGuideAction(&frame, ui_);
        QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_F1));
        frame.addAction(action);
        frame.show();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QTest::keyClick(&frame, Qt::Key_F1);
        auto* guide = frame.findChild<GuideWindow*>();
        QVERIFY(guide);
        QVERIFY(guide->isVisible());
        QVERIFY(guide->isWindow());

        guide->showMinimized();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QTest::keyClick(&frame, Qt::Key_F1);
        QCOMPARE(frame.findChildren<GuideWindow*>().size(), 1);
        QVERIFY(guide->isVisible());
        QVERIFY(!(guide->windowState() & Qt::WindowMinimized));
    }
};

QTEST_MAIN(UserGuideTest)
#include "user_guide_test.moc"
