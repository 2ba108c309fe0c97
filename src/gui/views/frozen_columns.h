#pragma once
#include <QObject>
#include <vector>

class QTableView;

namespace linvara::gui {

// Columns that stay at the left of a table while it scrolls sideways, Qt's
// usual way: a second table laid over the first's left edge shows only
// those columns, over the same model and selection model, and follows the
// first as it scrolls, resizes and reloads. The pinned columns stay the
// first ones shown, in their order, whatever a restored header state or a
// dragged column says; the other columns move freely. The table's rows are
// of one height (its vertical header's default size), as the overlay's.
class FrozenColumns : public QObject {
    Q_OBJECT
public:
    // `columns`: the pinned logical columns, left to right. Made after the
    // table has its model; the overlay is a child of the table.
    FrozenColumns(QTableView& table, std::vector<int> columns);

    QTableView& View() const { return *view_; }
    bool Pins(int column) const;
    // The width the overlay covers at the left of the table's viewport.
    int Width() const;
    // After the table's header changed wholesale (a restored state, a new
    // model): the pinned columns first again, the overlay's columns, widths
    // and place.
    void Refresh();
    // The overlay over the left of the table's header and viewport.
    void UpdateGeometry();

private:
    void KeepPinnedFirst();
    void FollowScroll();

    QTableView& table_;
    QTableView* view_;
    std::vector<int> columns_;
    bool moving_ = false;
};

}  // namespace linvara::gui
