// The rows of the list model sorted by a column: the permutation and how
// it follows the list's changes.
#include <algorithm>

#include "views/point_list_model.h"
#include "views/point_order.h"

namespace linvara::gui {

void PointListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0) {
        column = kOrderColumn;
        order = Qt::AscendingOrder;
    }
    if (column >= kColumns || (column == sortColumn_ && order == sortOrder_)) return;
    sortColumn_ = column;
    sortOrder_ = order;
    // J/Z-stake editing keeps route order; a running reorder sorts when it ends.
    if (!list_ || filtered_ || reordering_) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList from = persistentIndexList();
    std::vector<int> indexOf;
    for (const QModelIndex& at : from) indexOf.push_back(IndexOfRow(at.row()));
    SortRows();
    const std::vector<int> rowOf = RowOfEachIndex();
    QModelIndexList to;
    for (int k = 0; k < from.size(); ++k) {
        const int at = indexOf[static_cast<std::size_t>(k)];
        to.push_back(at >= 0 ? index(rowOf[static_cast<std::size_t>(at)], from[k].column()) : QModelIndex());
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void PointListModel::SortRows() {
    sorted_ = list_ && !filtered_ && !(sortColumn_ == kOrderColumn && sortOrder_ == Qt::AscendingOrder);
    order_.clear();
    if (sorted_) order_ = PointOrder(*list_, sortColumn_, sortOrder_).Sorted();
}

std::vector<int> PointListModel::RowOfEachIndex() const {
    std::vector<int> rowOf(list_ ? list_->size() : 0, -1);
    for (int row = 0; row < rowCount(); ++row) {
        const int at = IndexOfRow(row);
        if (at >= 0 && static_cast<std::size_t>(at) < rowOf.size()) rowOf[static_cast<std::size_t>(at)] = row;
    }
    return rowOf;
}

// The rows shown keep their points (each position moves up past the new
// ones before it); each new point goes in where the sort puts it.
void PointListModel::InsertSorted(const std::vector<int>& indices) {
    const int before = static_cast<int>(order_.size());
    std::vector<int> moved(static_cast<std::size_t>(before));
    std::size_t k = 0;
    for (int old = 0, now = 0; old < before; ++old, ++now) {
        for (; k < indices.size() && indices[k] <= now; ++k)
            if (indices[k] == now) ++now;  // a new point's place
        moved[static_cast<std::size_t>(old)] = now;
    }
    for (int& at : order_) at = at >= 0 && at < before ? moved[static_cast<std::size_t>(at)] : -1;
    const PointOrder by(*list_, sortColumn_, sortOrder_);
    const auto sortsBefore = [&by](int row, int index) { return by.Before(row, index); };
    for (int index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= list_->size()) continue;
        const auto at = std::lower_bound(order_.begin(), order_.end(), index, sortsBefore);
        const int row = static_cast<int>(at - order_.begin());
        beginInsertRows({}, row, row);
        order_.insert(at, index);
        ++count_;
        endInsertRows();
    }
}

// The rows left are pointed at their points' new positions first, so the
// view reads the right points while the removed rows leave, from the last
// run of consecutive rows.
void PointListModel::RemoveSorted(const std::vector<int>& indices) {
    const int before = static_cast<int>(order_.size());
    std::vector<int> moved(static_cast<std::size_t>(before));
    std::size_t k = 0;
    for (int old = 0, gone = 0; old < before; ++old) {
        while (k < indices.size() && indices[k] < old) ++k;
        const bool removed = k < indices.size() && indices[k] == old;
        moved[static_cast<std::size_t>(old)] = removed ? -1 : old - gone;
        gone += removed;
    }
    std::vector<int> rows;
    for (int row = 0; row < before; ++row) {
        int& at = order_[static_cast<std::size_t>(row)];
        at = at >= 0 && at < before ? moved[static_cast<std::size_t>(at)] : -1;
        if (at < 0) rows.push_back(row);
    }
    for (std::size_t end = rows.size(); end > 0;) {
        std::size_t first = end - 1;
        while (first > 0 && rows[first - 1] == rows[first] - 1) --first;
        beginRemoveRows({}, rows[first], rows[end - 1]);
        order_.erase(order_.begin() + rows[first], order_.begin() + rows[end - 1] + 1);
        count_ -= static_cast<int>(end - first);
        endRemoveRows();
        end = first;
    }
}

// An edited point takes its place by the sort; its row is redrawn. The
// move is told as a change of layout, not a move of rows: for a layout
// sorted vertically Qt's selection keeps one persistent index per selected
// row, for a row move one per selected cell, every one of them rehashed on
// the move (minutes for a few thousand selected rows of 100 000).
void PointListModel::PlaceSorted(int index) {
    const int row = RowOfIndex(index);
    if (row < 0) return;
    const PointOrder by(*list_, sortColumn_, sortOrder_);
    const auto sortsBefore = [&by](int a, int b) { return by.Before(a, b); };
    const auto begin = order_.begin();
    // The other rows are still sorted: its place is among those above it,
    // else among those below.
    int place = static_cast<int>(std::lower_bound(begin, begin + row, index, sortsBefore) - begin);
    if (place == row) place = static_cast<int>(std::lower_bound(begin + row + 1, order_.end(), index, sortsBefore) - begin) - 1;
    if (place != row) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        if (place > row)
            std::rotate(begin + row, begin + row + 1, begin + place + 1);
        else
            std::rotate(begin + place, begin + row, begin + row + 1);
        // The rows between the two places shift by one towards the old place.
        const int low = std::min(row, place), high = std::max(row, place), shift = place > row ? -1 : 1;
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        for (const QModelIndex& at : from) {
            const int r = at.row();
            to.push_back(this->index(r == row ? place : r >= low && r <= high ? r + shift : r, at.column()));
        }
        changePersistentIndexList(from, to);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
    emit dataChanged(this->index(place, 0), this->index(place, kColumns - 1));
}

}  // namespace linvara::gui
