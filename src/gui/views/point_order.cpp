#include "views/point_order.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "views/point_list_model.h"

namespace linvara::gui {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int Sign(int value) { return (value > 0) - (value < 0); }

// A value that is no number (a NaN) sorts after every number.
bool NumberLess(double a, double b) { return !std::isnan(a) && (std::isnan(b) || a < b); }

// The digit run at `at` of `text`, leading zeros dropped; `at` moves past it.
std::string_view DigitRun(std::string_view text, std::size_t& at) {
    while (at < text.size() && text[at] == '0') ++at;
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return text.substr(start, at - start);
}

}  // namespace

int NaturalCompare(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const std::string_view x = DigitRun(a, i);
            const std::string_view y = DigitRun(b, j);
            // Without leading zeros the longer run is the larger number.
            if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
            if (const int c = x.compare(y)) return Sign(c);
            continue;
        }
        const auto x = static_cast<unsigned char>(Folded(a[i]));
        const auto y = static_cast<unsigned char>(Folded(b[j]));
        if (x != y) return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
    return Sign(a.compare(b));
}

PointOrder::PointOrder(const DHPointList& list, int column, Qt::SortOrder order)
    : list_(list), column_(column), descending_(order == Qt::DescendingOrder) {}

bool PointOrder::Numeric() const {
    return column_ == PointListModel::kOrderColumn || PointListModel::NumericColumn(column_);
}

double PointOrder::Number(int index) const {
    if (column_ == PointListModel::kOrderColumn) return index;
    return PointListModel::CellNumber(list_[static_cast<std::size_t>(index)], column_);
}

std::string PointOrder::Text(int index) const {
    return PointListModel::CellText(list_[static_cast<std::size_t>(index)], column_);
}

bool PointOrder::Before(int a, int b) const {
    int c = 0;
    if (Numeric()) {
        const double x = Number(a), y = Number(b);
        c = NumberLess(x, y) ? -1 : NumberLess(y, x) ? 1 : 0;
    } else {
        c = NaturalCompare(Text(a), Text(b));
    }
    if (c != 0) return descending_ ? c > 0 : c < 0;
    return a < b;
}

// Each key is read once: at 100 000 points a text made per comparison
// would cost more than the sort.
std::vector<int> PointOrder::Sorted() const {
    std::vector<int> order(list_.size());
    std::iota(order.begin(), order.end(), 0);
    const auto sort = [&](const auto& keys, auto less) {
        // Stable, and the positions start in route order: ties keep it.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const auto& x = keys[static_cast<std::size_t>(a)];
            const auto& y = keys[static_cast<std::size_t>(b)];
            return descending_ ? less(y, x) : less(x, y);
        });
    };
    if (Numeric()) {
        std::vector<double> keys(order.size());
        for (int i : order) keys[static_cast<std::size_t>(i)] = Number(i);
        sort(keys, NumberLess);
    } else {
        std::vector<std::string> keys(order.size());
        for (int i : order) keys[static_cast<std::size_t>(i)] = Text(i);
        sort(keys, [](const std::string& x, const std::string& y) { return NaturalCompare(x, y) < 0; });
    }
    return order;
}

}  // namespace linvara::gui
