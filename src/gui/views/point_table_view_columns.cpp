// The list view's columns: 点名 and 序号 pinned at the left, and the order
// of the rows the headers choose.
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>

#include "app/project_document.h"
#include "views/frozen_columns.h"
#include "views/point_list_model.h"
#include "views/point_table_view.h"

namespace linvara::gui {

// 点名 and 序号 pinned at the left, the route order one click away on
// 序号's header. A header state restored (the main window's saved column
// order) brings back the saved indicator and look: the pinned columns and
// the order the rows really stand in win again.
void PointTableView::SetUpHeaders() {
    frozen_ = new FrozenColumns(*this, {0, PointListModel::kOrderColumn});
    QTableView& pinned = frozen_->View();
    connect(&pinned, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) EditPoint(index.row());
    });
    pinned.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&pinned, &QWidget::customContextMenuRequested, this, [this, &pinned](const QPoint& at) {
        if (std::unique_ptr<QMenu> menu = ContextMenu()) menu->exec(pinned.viewport()->mapToGlobal(at));
    });
    for (QHeaderView* header : Headers()) {
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(header, &QHeaderView::sectionClicked, this, &PointTableView::OnHeaderClicked);
        connect(header, &QHeaderView::sortIndicatorChanged, this, [this] {
            if (showingSort_) return;
            frozen_->Refresh();
            ShowSortInHeaders();
        });
        connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& at) {
            HeaderMenu(header->logicalIndexAt(at))->exec(header->mapToGlobal(at));
        });
    }
    routeOrder_ = new QAction(QStringLiteral("路线顺序"), this);
    routeOrder_->setCheckable(true);
    routeOrder_->setStatusTip(QStringLiteral("列表按路线顺序排列；排序只改变列表的显示，工程和输出始终按路线顺序"));
    routeOrder_->setToolTip(routeOrder_->statusTip());
    connect(routeOrder_, &QAction::triggered, this, &PointTableView::ShowRouteOrder);
    ShowSortInHeaders();
}

std::vector<QHeaderView*> PointTableView::Headers() const {
    return {horizontalHeader(), frozen_->View().horizontalHeader()};
}

QTableView& PointTableView::FrozenView() const { return frozen_->View(); }

void PointTableView::updateGeometries() {
    QTableView::updateGeometries();
    if (frozen_) frozen_->UpdateGeometry();
}

void PointTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QScrollBar* across = horizontalScrollBar();
    const int keep = across->value();
    QTableView::scrollTo(index, hint);
    if (!frozen_ || !index.isValid() || isColumnHidden(index.column())) return;
    if (frozen_->Pins(index.column())) {
        across->setValue(keep);
        return;
    }
    const int under = frozen_->Width() - visualRect(index).left();
    if (under > 0) across->setValue(across->value() - under);
}

QRect PointTableView::visualRect(const QModelIndex& index) const {
    const QRect rect = QTableView::visualRect(index);
    if (!frozen_ || rect.isEmpty() || !frozen_->Pins(index.column())) return rect;
    const QTableView& pinned = frozen_->View();
    const QRect seen = pinned.visualRect(index);
    const int left = viewport()->mapFrom(this, pinned.viewport()->mapTo(this, seen.topLeft())).x();
    return {left, rect.top(), seen.width(), rect.height()};
}

// While J or Z stakes are edited their rows keep route order: the click
// only leaves the header as it was.
void PointTableView::OnHeaderClicked(int column) {
    if (document_.Mode() != ViewMode::AllPoints) {
        ShowSortInHeaders();
        return;
    }
    const bool again = model_->SortColumn() == column && model_->SortingOrder() == Qt::AscendingOrder;
    SortByColumn(column, again ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// The current row stays in sight wherever the sort puts it.
void PointTableView::SortByColumn(int column, Qt::SortOrder order) {
    model_->sort(column, order);
    ShowSortInHeaders();
    if (currentIndex().isValid()) scrollTo(currentIndex());
}

void PointTableView::ShowRouteOrder() { SortByColumn(PointListModel::kOrderColumn, Qt::AscendingOrder); }

void PointTableView::ShowSortInHeaders() {
    showingSort_ = true;
    const bool route = model_->InRouteOrder();
    const int column = route ? PointListModel::kOrderColumn : model_->SortColumn();
    const Qt::SortOrder order = route ? Qt::AscendingOrder : model_->SortingOrder();
    for (QHeaderView* header : Headers()) {
        header->setSectionsClickable(true);
        header->setSortIndicatorShown(true);
        header->setSortIndicator(column, order);
    }
    routeOrder_->setChecked(route);
    showingSort_ = false;
}

std::unique_ptr<QMenu> PointTableView::HeaderMenu(int column) {
    auto menu = std::make_unique<QMenu>(this);
    if (column >= 0 && column < PointListModel::kColumns) {
        const bool sortable = document_.Mode() == ViewMode::AllPoints;
        const QString name = PointListModel::Header(column);
        QAction* up = menu->addAction(QStringLiteral("按“%1”升序").arg(name));
        QAction* down = menu->addAction(QStringLiteral("按“%1”降序").arg(name));
        up->setEnabled(sortable);
        down->setEnabled(sortable);
        connect(up, &QAction::triggered, this, [this, column] { SortByColumn(column, Qt::AscendingOrder); });
        connect(down, &QAction::triggered, this, [this, column] { SortByColumn(column, Qt::DescendingOrder); });
        menu->addSeparator();
    }
    menu->addAction(routeOrder_);
    return menu;
}

}  // namespace linvara::gui
