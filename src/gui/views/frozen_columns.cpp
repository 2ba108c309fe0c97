#include "views/frozen_columns.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

namespace linvara::gui {
namespace {

// The columns of `header` in `columns`' order at its left.
void MoveToFront(QHeaderView& header, const std::vector<int>& columns) {
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const int at = header.visualIndex(columns[static_cast<std::size_t>(i)]);
        if (at >= 0 && at != i) header.moveSection(at, i);
    }
}

}  // namespace

FrozenColumns::FrozenColumns(QTableView& table, std::vector<int> columns)
    : QObject(&table), table_(table), view_(new QTableView(&table)), columns_(std::move(columns)) {
    view_->setObjectName(QStringLiteral("frozenColumns"));
    view_->setModel(table.model());
    view_->setSelectionModel(table.selectionModel());
    // The keys stay with the table; the overlay only shows and takes clicks.
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setSelectionBehavior(table.selectionBehavior());
    view_->setSelectionMode(table.selectionMode());
    view_->setEditTriggers(table.editTriggers());
    view_->setShowGrid(table.showGrid());
    view_->setWordWrap(table.wordWrap());
    view_->setTextElideMode(table.textElideMode());
    view_->setVerticalScrollMode(table.verticalScrollMode());
    view_->setPalette(table.palette());
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = view_->horizontalHeader();
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    table.viewport()->stackUnder(view_);

    QHeaderView* tableHeader = table.horizontalHeader();
    connect(tableHeader, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (!Pins(column)) return;
        view_->setColumnWidth(column, size);
        UpdateGeometry();
    });
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (Pins(column)) table_.setColumnWidth(column, size);
    });
    connect(tableHeader, &QHeaderView::sectionMoved, this, &FrozenColumns::KeepPinnedFirst);
    FollowScroll();
    connect(table.model(), &QAbstractItemModel::modelReset, this, &FrozenColumns::Refresh);
    connect(table.model(), &QAbstractItemModel::columnsInserted, this, &FrozenColumns::Refresh);
    Refresh();
    view_->show();
}

// One vertical position for both: the table's scroll bar and a wheel
// turned over the overlay move the two together.
void FrozenColumns::FollowScroll() {
    QScrollBar* own = view_->verticalScrollBar();
    QScrollBar* table = table_.verticalScrollBar();
    connect(own, &QAbstractSlider::valueChanged, table, &QAbstractSlider::setValue);
    connect(table, &QAbstractSlider::valueChanged, own, &QAbstractSlider::setValue);
    // The overlay's range follows its own layout; the position set before
    // that range grew is set again.
    connect(own, &QAbstractSlider::rangeChanged, this, [own, table] { own->setValue(table->value()); });
}

bool FrozenColumns::Pins(int column) const {
    return std::find(columns_.begin(), columns_.end(), column) != columns_.end();
}

int FrozenColumns::Width() const {
    int width = 0;
    for (int column : columns_)
        if (!table_.isColumnHidden(column)) width += table_.columnWidth(column);
    return width;
}

void FrozenColumns::KeepPinnedFirst() {
    if (moving_) return;  // our own moves
    moving_ = true;
    MoveToFront(*table_.horizontalHeader(), columns_);
    moving_ = false;
}

void FrozenColumns::Refresh() {
    KeepPinnedFirst();
    MoveToFront(*view_->horizontalHeader(), columns_);
    const int columns = table_.model() ? table_.model()->columnCount() : 0;
    for (int column = 0; column < columns; ++column) {
        view_->setColumnHidden(column, !Pins(column) || table_.isColumnHidden(column));
        if (Pins(column)) view_->setColumnWidth(column, table_.columnWidth(column));
    }
    const QHeaderView* rows = table_.verticalHeader();
    view_->verticalHeader()->setMinimumSectionSize(rows->minimumSectionSize());
    view_->verticalHeader()->setDefaultSectionSize(rows->defaultSectionSize());
    UpdateGeometry();
}

void FrozenColumns::UpdateGeometry() {
    const QRect port = table_.viewport()->geometry();
    const QHeaderView* header = table_.horizontalHeader();
    const bool headed = !header->isHidden();
    view_->horizontalHeader()->setVisible(headed);
    if (headed) view_->horizontalHeader()->setFixedHeight(header->height());
    const int top = headed ? header->geometry().top() : port.top();
    view_->setGeometry(port.left(), top, std::min(Width(), port.width()), port.bottom() - top + 1);
}

}  // namespace linvara::gui
