#pragma once
#include <QTableView>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QHeaderView;
class QMenu;

namespace linvara::gui {

class FrozenColumns;
class PointListModel;
class ProjectDocument;

// The table of the working stake list (view mode 0) or of its J or Z stakes
// (J/Z-stake editing), rows coloured by kind. It observes the document and
// asks for point commands (add, insert, edit, delete, appoint) by GPS_ID;
// whoever holds the dialogs carries them out. 点名 and 序号 stay at the left
// while the list scrolls sideways; the other columns move as the user drags
// them. Rows are the model's rows: sorted, they still name their points.
class PointTableView : public QTableView {
    Q_OBJECT
public:
    explicit PointTableView(const ProjectDocument& document, QWidget* parent = nullptr);
    ~PointTableView() override;

    // Requests for the point on `row` (or the selected rows).
    void AddPoint();
    void InsertPointAt(int row);
    void EditPoint(int row);
    void DeletePoints(const QString& prompt);
    void AppointJStakes();
    // The selected rows onto the clipboard as a spreadsheet pastes them
    // (Ctrl+C, 复制); how many rows were copied (none without a selection).
    int CopySelectedRows();

    // The first selected row, or -1.
    int SelectedRow() const;
    // The row last clicked while selected (the edit target), or -1.
    int SelectionMark() const;
    std::vector<int> SelectedRows() const;
    std::vector<std::string> SelectedGpsIds() const;
    void SelectRowsByGpsId(const std::vector<std::string>& gpsIds);
    void SelectRow(int row);

    // "点编辑" (编辑, 添加, 删除, 指定J桩, 复制); none while no row is selected.
    std::unique_ptr<QMenu> ContextMenu();

    // The order of the rows, never of the document's list: a click on a
    // column's header sorts by it, a second click reverses; 序号 ascending
    // is the route order (a click on 序号, or 路线顺序). J/Z-stake editing
    // shows route order; the sort chosen comes back with all points. The
    // list opens in route order at every start.
    void SortByColumn(int column, Qt::SortOrder order);
    void ShowRouteOrder();
    // "路线顺序", checked while the rows are in route order (for the 视图 menu).
    QAction* RouteOrderAction() const { return routeOrder_; }
    // The menu of a column's header: sort by it either way, 路线顺序.
    std::unique_ptr<QMenu> HeaderMenu(int column);
    // The table over the left edge that keeps 点名 and 序号 in sight.
    QTableView& FrozenView() const;

    // A row is scrolled to without losing the sideways position: the pinned
    // columns need none, and other cells come to lie beside them.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // Where the user sees the cell: a pinned column's on the overlay,
    // however far the table is scrolled sideways.
    QRect visualRect(const QModelIndex& index) const override;

    PointListModel& Model() { return *model_; }
    const PointListModel& Model() const { return *model_; }

signals:
    // With the selected point (its kind is the new point's), or empty.
    void addRequested(const std::string& selectedGpsId);
    void insertRequested(const std::string& beforeGpsId);
    void editRequested(const std::string& gpsId);
    void deleteRequested(const std::vector<std::string>& gpsIds, const QString& prompt);
    void appointRequested(const std::vector<std::string>& gpsIds);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void updateGeometries() override;

private:
    void SetUpLook();
    void SetUpHeaders();
    void OnHeaderClicked(int column);
    // Both headers show the order the rows stand in.
    void ShowSortInHeaders();
    std::vector<QHeaderView*> Headers() const;
    // The document's and the model's signals.
    void OnListReset();
    void OnPointsInserted(const std::vector<int>& indices);
    void OnRowsRemoved(const QModelIndex& parent, int first);
    void OnOrderChanged();
    std::string GpsIdAt(int row) const;

    const ProjectDocument& document_;
    PointListModel* model_;
    FrozenColumns* frozen_ = nullptr;
    QAction* routeOrder_ = nullptr;
    bool showingSort_ = false;  // the headers' signals while we set them
};

}  // namespace linvara::gui
