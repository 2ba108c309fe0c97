#pragma once
#include <QString>
#include <QTimer>
#include <QWidget>
#include <vector>

class QTextBlock;
class QTextBlockFormat;
class QTextFrameFormat;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

namespace linvara::gui {

class UiServices;

// 用户手册 inside the program: the guide (HTML, or Markdown where the build
// had no converter) in a text browser, its headings as a contents list
// beside it. Links within the guide move to their heading, others go to the
// desktop; no web engine, so it works where no browser is installed.
class GuideWindow : public QWidget {
    Q_OBJECT
public:
    explicit GuideWindow(UiServices& ui, QWidget* parent = nullptr);

    // Shows the guide at `path`, as Markdown when it ends in .md. A missing
    // or unreadable guide shows a page saying so. False in that case.
    bool Load(const QString& path);
    // Scrolls the heading whose anchor is `fragment` ("检查", "org-转换") to
    // the top; false when the guide has none.
    bool ShowSection(const QString& fragment);

    QTextBrowser& Browser() const { return *browser_; }
    QTreeWidget& Contents() const { return *contents_; }

protected:
    // The browser's page changed size: pictures and tables are fitted again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The block at the top of the page, and how far the page is scrolled into it.
    struct Place {
        int position = -1;
        int into = 0;
    };

    void ShowMissing(const QString& why);
    void FillContents();
    void ScrollTo(const QTextBlock& heading);
    void OnContentsItem(QTreeWidgetItem* item);
    void OnLink(const QUrl& url);
    void WrapCode();
    // Pictures and tables wider than the page are shown at the page's
    // width; the reader's place stays at the top.
    void FitToPage();
    void FitPictures(int page);
    void FitTables(int page);
    int Room(int page, const QTextFrameFormat& frame, const QTextBlockFormat& block) const;
    Place ReadingPlace() const;
    void Restore(const Place& place);

    UiServices& ui_;
    QTextBrowser* browser_;
    QTreeWidget* contents_;
    std::vector<int> headings_;  // positions of the heading blocks, in the contents' order
    int fittedWidth_ = -1;  // the page width pictures and tables were fitted to
    QTimer fitting_;
    Place place_;  // taken when the page began to change size
};

}  // namespace linvara::gui
