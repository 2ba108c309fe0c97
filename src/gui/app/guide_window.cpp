#include "app/guide_window.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>
#include <utility>

#include "common/ui_services.h"

namespace linvara::gui {
namespace {

// Where a fitted picture keeps its own size, so fitting again needs no decoding.
constexpr int kNaturalWidth = QTextFormat::UserProperty + 1;

// A heading's anchor as the HTML build names it: lower case, punctuation
// dropped, spaces and hyphens joined into one hyphen. Markdown shown
// directly has no anchors, so links are matched against these.
QString Anchor(const QString& text) {
    QString kept;
    for (const QChar c : text)
        if (c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_') || c == QLatin1Char('-') || c.isSpace()) kept += c;
    static const QRegularExpression kGaps(QStringLiteral("[-\\s]+"));
    return kept.trimmed().toLower().replace(kGaps, QStringLiteral("-"));
}

int NaturalWidth(const QVariant& resource) {
    if (resource.userType() == QMetaType::QImage) return resource.value<QImage>().width();
    if (resource.userType() == QMetaType::QPixmap) return resource.value<QPixmap>().width();
    if (resource.userType() == QMetaType::QByteArray) return QImage::fromData(resource.toByteArray()).width();
    return 0;
}

}  // namespace

GuideWindow::GuideWindow(UiServices& ui, QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(ui), browser_(new QTextBrowser), contents_(new QTreeWidget) {
    setObjectName(QStringLiteral("guideWindow"));
    setWindowTitle(QStringLiteral("Linvara 用户手册"));
    contents_->setObjectName(QStringLiteral("guideContents"));
    contents_->setHeaderHidden(true);
    contents_->setColumnCount(1);
    contents_->header()->setStretchLastSection(true);
    browser_->setObjectName(QStringLiteral("guideBrowser"));
    // Links are ours to follow: within the guide by heading, the rest on the desktop.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    browser_->document()->setUndoRedoEnabled(false);
    // Fitted once the page has settled: a scroll bar that comes or goes
    // narrows the page again, and a window dragged wider resizes it often.
    fitting_.setSingleShot(true);
    fitting_.setInterval(0);
    connect(&fitting_, &QTimer::timeout, this, &GuideWindow::FitToPage);
    browser_->viewport()->installEventFilter(this);
    connect(browser_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, &fitting_,
            qOverload<>(&QTimer::start));
    connect(browser_, &QTextBrowser::anchorClicked, this, &GuideWindow::OnLink);
    connect(contents_, &QTreeWidget::itemClicked, this, &GuideWindow::OnContentsItem);
    connect(contents_, &QTreeWidget::itemActivated, this, &GuideWindow::OnContentsItem);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(contents_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({240, 800});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(1040, 760);
}

bool GuideWindow::Load(const QString& path) {
    headings_.clear();
    contents_->clear();
    if (path.isEmpty()) {
        ShowMissing(QStringLiteral("找不到用户手册：程序目录旁没有 share/doc/linvara/user-guide.html"));
        return false;
    }
    const QFileInfo file(path);
    if (!file.isFile()) {
        ShowMissing(QStringLiteral("找不到用户手册：%1").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // Pictures are named relative to the guide (images/…).
    browser_->setSearchPaths({file.absolutePath()});
    browser_->clear();
    const bool markdown = file.suffix().compare(QLatin1String("md"), Qt::CaseInsensitive) == 0;
    browser_->setSource(QUrl::fromLocalFile(file.absoluteFilePath()),
                        markdown ? QTextDocument::MarkdownResource : QTextDocument::HtmlResource);
    if (browser_->document()->isEmpty()) {
        ShowMissing(QStringLiteral("无法读取用户手册：%1").arg(QDir::toNativeSeparators(file.absoluteFilePath())));
        return false;
    }
    FillContents();
    WrapCode();
    fittedWidth_ = -1;
    place_ = {};
    fitting_.start();
    return true;
}

void GuideWindow::ShowMissing(const QString& why) {
    browser_->setSearchPaths({});
    browser_->setHtml(QStringLiteral("<p><b>%1</b></p><p>请重新安装 Linvara。</p>").arg(why.toHtmlEscaped()));
}

// The headings nested by level: a heading holds the lower ones after it.
void GuideWindow::FillContents() {
    std::vector<std::pair<int, QTreeWidgetItem*>> open;
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        const QString text = block.text().simplified();
        if (level <= 0 || text.isEmpty()) continue;
        while (!open.empty() && open.back().first >= level) open.pop_back();
        auto* item = open.empty() ? new QTreeWidgetItem(contents_) : new QTreeWidgetItem(open.back().second);
        item->setText(0, text);
        item->setToolTip(0, text);
        item->setData(0, Qt::UserRole, static_cast<int>(headings_.size()));
        headings_.push_back(block.position());
        open.emplace_back(level, item);
    }
    contents_->expandAll();
}

void GuideWindow::OnContentsItem(QTreeWidgetItem* item) {
    if (!item) return;
    const int index = item->data(0, Qt::UserRole).toInt();
    if (index < 0 || index >= static_cast<int>(headings_.size())) return;
    ScrollTo(browser_->document()->findBlock(headings_[static_cast<std::size_t>(index)]));
}

void GuideWindow::ScrollTo(const QTextBlock& heading) {
    if (!heading.isValid()) return;
    place_ = {};  // the reader has moved on
    browser_->setTextCursor(QTextCursor(heading));  // the keys read on from there
    const QRectF box = browser_->document()->documentLayout()->blockBoundingRect(heading);
    browser_->verticalScrollBar()->setValue(qRound(box.top()));
}

// Anchors are made unique as the HTML build makes them: a repeated heading
// gets _1, _2, … after its name.
bool GuideWindow::ShowSection(const QString& fragment) {
    const QString wanted = Anchor(fragment);
    if (wanted.isEmpty()) return false;
    QSet<QString> used;
    for (int position : headings_) {
        const QTextBlock block = browser_->document()->findBlock(position);
        const QString base = Anchor(block.text());
        QString anchor = base;
        for (int n = 1; used.contains(anchor); ++n) anchor = QStringLiteral("%1_%2").arg(base).arg(n);
        used.insert(anchor);
        if (anchor == wanted) {
            ScrollTo(block);
            return true;
        }
    }
    return false;
}

void GuideWindow::OnLink(const QUrl& url) {
    const QUrl page = browser_->source().adjusted(QUrl::RemoveFragment);
    const QUrl target = browser_->source().resolved(url);
    if (!page.isEmpty() && target.adjusted(QUrl::RemoveFragment) == page) {
        if (target.hasFragment())
            ShowSection(target.fragment(QUrl::FullyDecoded));
        else
            browser_->verticalScrollBar()->setValue(0);
        return;
    }
    if (!QDesktopServices::openUrl(target))
        ui_.Warning(QStringLiteral("无法打开链接：%1\n没有能打开它的程序").arg(target.toDisplayString()));
}

// Seen before the browser wraps its text anew, so the place is still the
// one the reader saw; the first of a run of resizes tells it.
bool GuideWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == browser_->viewport() && event->type() == QEvent::Resize) {
        if (place_.position < 0) place_ = ReadingPlace();
        fitting_.start();
    }
    return QWidget::eventFilter(watched, event);
}

GuideWindow::Place GuideWindow::ReadingPlace() const {
    // Asked in the middle of the line: the margin beside the text belongs to no block.
    const QTextBlock top = browser_->cursorForPosition(QPoint(browser_->viewport()->width() / 2, 0)).block();
    if (!top.isValid()) return {};
    const QRectF box = browser_->document()->documentLayout()->blockBoundingRect(top);
    return {top.position(), browser_->verticalScrollBar()->value() - qRound(box.top())};
}

void GuideWindow::Restore(const Place& place) {
    const QTextBlock top = browser_->document()->findBlock(place.position);
    if (place.position < 0 || !top.isValid()) return;
    const QRectF box = browser_->document()->documentLayout()->blockBoundingRect(top);
    browser_->verticalScrollBar()->setValue(qRound(box.top()) + place.into);
}

// Long command lines wrap instead of widening the whole page.
void GuideWindow::WrapCode() {
    QTextCursor cursor(browser_->document());
    cursor.beginEditBlock();
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (!format.nonBreakableLines()) continue;
        format.setNonBreakableLines(false);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
}

void GuideWindow::FitToPage() {
    Place place = std::exchange(place_, Place());
    const int page = browser_->viewport()->width();
    if (page > 0 && page != fittedWidth_) {
        if (place.position < 0) place = ReadingPlace();
        fittedWidth_ = page;
        FitPictures(page);
        FitTables(page);
        // Laid out again from the top: after a change spanning a table, the
        // text that follows it is left without its lines otherwise.
        browser_->document()->markContentsDirty(0, browser_->document()->characterCount());
    }
    Restore(place);
}

// What the page leaves between the margins of a paragraph or table (the
// guide's style gives both), with a little to spare for borders.
int GuideWindow::Room(int page, const QTextFrameFormat& frame, const QTextBlockFormat& block) const {
    const qreal margins = 2 * browser_->document()->documentMargin() + frame.leftMargin() + frame.rightMargin() +
                          block.leftMargin() + block.rightMargin() + block.textIndent();
    return std::max(page - qCeil(margins) - 8, 16);
}

void GuideWindow::FitPictures(int page) {
    QTextDocument& document = *browser_->document();
    struct Picture {
        int position;
        int length;
        int room;
        QTextImageFormat format;
    };
    std::vector<Picture> pictures;  // changing a format while walking the fragments would split them
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                pictures.push_back({it.fragment().position(), it.fragment().length(),
                                    Room(page, QTextFrameFormat(), block.blockFormat()),
                                    it.fragment().charFormat().toImageFormat()});
    // One change for the layout, not one per picture.
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (Picture& picture : pictures) {
        QTextImageFormat& format = picture.format;
        if (!format.hasProperty(kNaturalWidth))
            format.setProperty(kNaturalWidth, NaturalWidth(document.resource(QTextDocument::ImageResource, QUrl(format.name()))));
        if (format.property(kNaturalWidth).toInt() > picture.room)
            format.setWidth(picture.room);
        else
            format.clearProperty(QTextFormat::ImageWidth);
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + picture.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    cursor.endEditBlock();
}

// A table sized by its text takes the whole page and then adds its margins;
// one wider than the room is held to it, so its cells wrap instead. They
// are measured sized by their text, each pass one change for the layout.
void GuideWindow::FitTables(int page) {
    std::vector<QTextTable*> tables;
    for (QTextFrame* frame : browser_->document()->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame)) tables.push_back(table);
    QTextCursor edit(browser_->document());
    edit.beginEditBlock();
    for (QTextTable* table : tables) {  // sized by their text again, to be measured
        QTextTableFormat format = table->format();
        if (format.width().type() == QTextLength::VariableLength) continue;
        format.setWidth(QTextLength());
        table->setFormat(format);
    }
    edit.endEditBlock();
    std::vector<std::pair<QTextTable*, int>> wide;
    for (QTextTable* table : tables) {
        const int room = Room(page, table->format(), QTextBlockFormat());
        if (browser_->document()->documentLayout()->frameBoundingRect(table).width() > room) wide.emplace_back(table, room);
    }
    edit.beginEditBlock();
    for (const auto& [table, room] : wide) {
        QTextTableFormat format = table->format();
        format.setWidth(QTextLength(QTextLength::FixedLength, room));
        table->setFormat(format);
    }
    edit.endEditBlock();
}

}  // namespace linvara::gui
