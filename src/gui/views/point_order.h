#pragma once
#include <Qt>
#include <string>
#include <string_view>
#include <vector>

#include "model/dh_point_list.h"

namespace linvara::gui {

// Texts as people read numbered names: runs of digits compare by their
// value, so "J2" comes before "J10"; ASCII letters ignore case; every other
// character compares by its code. Texts that differ only in leading zeros
// or case still have an order (byte by byte), so the order is total.
int NaturalCompare(std::string_view a, std::string_view b);

// The order of the list view sorted by one of its columns (the column
// numbers of PointListModel): numbers as numbers, texts by NaturalCompare,
// 序号 by route position; ties, and only ties, stay in route order, in
// either direction. It reads the points of `list` by their position and
// keeps no copy of them.
class PointOrder {
public:
    PointOrder(const DHPointList& list, int column, Qt::SortOrder order);

    // Whether the point at position `a` of the list comes before the one at `b`.
    bool Before(int a, int b) const;
    // Every position of the list, in this order.
    std::vector<int> Sorted() const;

private:
    bool Numeric() const;
    double Number(int index) const;
    std::string Text(int index) const;

    const DHPointList& list_;
    int column_;
    bool descending_;
};

}  // namespace linvara::gui
