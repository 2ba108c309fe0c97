// A project of 100 000 points opens in the list view about as fast as the
// core reads it: the view holds no per-row state. Prints both figures.
#include <QElapsedTimer>
#include <QTest>

#include "app/linvara_app.h"
#include "app/main_window.h"
#include "app/project_document.h"
#include "db/project_database.h"
#include "gui_test_support.h"
#include "views/point_list_model.h"
#include "views/point_table_view.h"

using namespace linvara;
using namespace linvara::gui;
using namespace linvara::gui::testing;
using linvara::testing::TempDir;

class PointTableScaleTest : public QObject {
    Q_OBJECT

    TempDir dir_;
    std::string path_;
    int points_ = 100000;

private slots:
    void initTestCase() {
        IsolateSettings();
        if (qEnvironmentVariableIsSet("LINVARA_SCALE_POINTS")) points_ = qEnvironmentVariableIntValue("LINVARA_SCALE_POINTS");
        std::vector<CollectorPoint> points(static_cast<size_t>(points_));
        for (int i = 0; i < points_; ++i) {
            CollectorPoint& p = points[static_cast<size_t>(i)];
            p.gpsId = "G" + std::to_string(i);
            p.name = (i % 50 == 0 ? "J" : "P") + std::to_string(i);
            p.type = i % 50 == 0 ? 0 : 2 + i % 5;
            p.north = 3380000 + i * 0.7;
            p.east = 500000 + (i % 97) * 1.3;
        }
        path_ = dir_.File("big.PD");
        linvara::testing::WriteCollectorProject(path_, points);
        SilentReporter silent;
        ProjectDatabase seed(silent);  // the first open seeds the working tables
        QVERIFY(seed.OpenProject(path_));
    }

    void opensAsFastAsTheCoreReads() {
        SilentReporter silent;
        QElapsedTimer core;
        core.start();
        ProjectDatabase db(silent);
        QVERIFY(db.OpenProject(path_));
        DHPointList list;
        QVERIFY(db.ReadStakeList(list));
        const size_t read = list.size();
        const qint64 coreMs = core.elapsed();
        QCOMPARE(read, size_t(points_));

        FakeUi ui;
        LinvaraApp app(ui);
        MainWindow& frame = app.InitInstance(QString());
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QElapsedTimer gui;
        gui.start();
        QVERIFY(frame.OpenProjectFile(QString::fromStdString(path_)));
        QElapsedTimer firstRows;
        firstRows.start();
        frame.PointTable().viewport()->repaint();
        const qint64 paintMs = firstRows.elapsed();
        const qint64 guiMs = gui.elapsed();
        QCOMPARE(frame.PointTable().Model().rowCount(), points_);
        QCOMPARE(frame.PointTable().SelectedRow(), 0);
        QElapsedTimer refill;
        refill.start();
        frame.Document().SetViewMode(ViewMode::AllPoints);  // both views take the list again
        const qint64 refillMs = refill.elapsed();
        QElapsedTimer scroll;
        scroll.start();
        for (int row = 0; row < points_; row += points_ / 20) {
            frame.PointTable().scrollTo(frame.PointTable().Model().index(row, 0));
            frame.PointTable().viewport()->repaint();
        }
        qInfo("%d points: core open + ReadStakeList %lld ms; window open to first rows painted %lld ms "
              "(paint %lld ms); views refill %lld ms; 20 scroll jumps with repaint %lld ms",
              points_, coreMs, guiMs, paintMs, refillMs, scroll.elapsed());
        frame.close();
    }

    // Sorting the view, and the selection and edits through the sorted
    // rows, stay quick at this size. Prints the figures.
    void sortsAtScale() {
        FakeUi ui;
        LinvaraApp app(ui);
        MainWindow& frame = app.InitInstance(QString::fromStdString(path_));
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        PointTableView& view = frame.PointTable();
        const PointListModel& model = view.Model();
        QElapsedTimer clock;
        clock.start();
        view.SortByColumn(0, Qt::AscendingOrder);  // texts: J0 J50 ... J99950 P1 P2 ...
        view.viewport()->repaint();
        const qint64 byNameMs = clock.restart();
        QCOMPARE(model.PointAt(0)->NewPtName, std::string("J0"));
        QCOMPARE(model.PointAt(points_ / 50)->NewPtName, std::string("P1"));
        view.SortByColumn(2, Qt::DescendingOrder);  // numbers
        view.viewport()->repaint();
        const qint64 byNorthMs = clock.restart();
        QCOMPARE(model.PointAt(0)->NewPtName, "P" + std::to_string(points_ - 1));
        // A block of rows selected: ids through the sort; and back from ids.
        view.SelectRow(1000);
        view.selectionModel()->select(QItemSelection(model.index(1000, 0), model.index(1999, 0)),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const std::vector<std::string> ids = view.SelectedGpsIds();
        view.SelectRowsByGpsId(ids);
        const qint64 selectMs = clock.restart();
        QCOMPARE(ids.size(), size_t(1000));
        QCOMPARE(ids.front(), model.PointAt(1000)->GPS_ID);
        QCOMPARE(view.SelectedRows().front(), 1000);
        // A reorder of the whole list (里程排序) carries that selection along.
        frame.Document().SortByMileage();
        const qint64 reorderMs = clock.restart();
        QCOMPARE(view.SelectedGpsIds(), ids);
        for (int i = 0; i < 20; ++i) {
            view.scrollTo(model.index(i * points_ / 20, 0));
            view.viewport()->repaint();
        }
        const qint64 scrollMs = clock.restart();
        DHPoint moved = frame.Document().Points()[0];
        moved.Dx += 1e6;  // from the last row to the first
        QVERIFY(frame.Document().EditPoint(moved));
        const qint64 editMs = clock.restart();
        QCOMPARE(model.PointAt(0)->GPS_ID, moved.GPS_ID);
        view.ShowRouteOrder();
        const qint64 routeMs = clock.elapsed();
        QCOMPARE(model.PointAt(0)->GPS_ID, moved.GPS_ID);
        QCOMPARE(model.PointAt(1)->GPS_ID, frame.Document().Points()[1].GPS_ID);
        qInfo("%d points: sort by name %lld ms, by north %lld ms; 1000 rows to ids and back %lld ms; "
              "里程排序 with them selected %lld ms; 20 scroll jumps %lld ms; an edit moving its row %lld ms; "
              "back to route order %lld ms",
              points_, byNameMs, byNorthMs, selectMs, reorderMs, scrollMs, editMs, routeMs);
        frame.close();
    }
};

QTEST_MAIN(PointTableScaleTest)
#include "point_table_scale_test.moc"
