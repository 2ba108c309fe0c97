// The plan's side of the shared selection: zooming to the selected points,
// centring on a point asked for, and leaving the view alone when the list's
// selection only follows clicks.
#include <QtTest>
#include <cmath>
#include <memory>

#include "app/command_ids.h"
#include "app/linvara_app.h"
#include "app/main_window.h"
#include "app/plan_selection.h"
#include "app/project_document.h"
#include "dialogs/find_dialog.h"
#include "gui_test_support.h"
#include "views/check_panel.h"
#include "views/plan_view.h"

using namespace linvara::gui;
using namespace linvara::gui::testing;
using linvara::testing::Surveyed;

namespace {

// A project of these points opened by a document, and a shown 400 x 300
// plan view over it fitted to them.
struct Plan {
    linvara::testing::TempDir dir;
    FakeUi ui;
    linvara::SilentReporter reporter;
    ProjectDocument document{ui, reporter};
    std::unique_ptr<PlanView> view;

    explicit Plan(const std::vector<CollectorPoint>& points) {
        const std::string path = dir.File("plan.PD");
        linvara::testing::WriteCollectorProject(path, points);
        document.Open(QString::fromStdString(path));
        view = std::make_unique<PlanView>(document);
        view->resize(400, 300);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get())) {
            view.reset();
            return;
        }
        document.SetViewMode(ViewMode::AllPoints);  // the view takes the points
        view->OnCenter();
    }
    const PlotGeometry& Geometry() const { return view->Canvas().Geometry(); }
    const linvara::DHPoint& Named(const std::string& name) const {
        for (const linvara::DHPoint& p : document.Points())
            if (p.NewPtName == name) return p;
        return document.Points().front();
    }
    std::vector<std::string> Ids(const QStringList& names) const {
        std::vector<std::string> ids;
        for (const QString& name : names) ids.push_back(Named(name.toStdString()).GPS_ID);
        return ids;
    }
    QPoint PixelOf(const std::string& name) const {
        const linvara::DHPoint& p = Named(name);
        const ScreenPoint s = Geometry().WorldToScreen(p.Dx, p.Dy);
        return {s.x, s.y};
    }
};

// A line a few hundred metres long, two points surveyed on one spot, and
// two points further apart than any scale can show.
std::vector<CollectorPoint> Line() {
    return {Surveyed("1", "J1", 0, 1000, 1000), Surveyed("2", "Z1", 1, 1100, 1200), Surveyed("3", "F1", 2, 1050, 1100),
            Surveyed("4", "T1", 2, 1150, 1150), Surveyed("5", "T2", 2, 1150, 1150), Surveyed("6", "J2", 0, 1200, 1300)};
}
std::vector<CollectorPoint> Scattered() {
    return {Surveyed("1", "J1", 0, -1e300, -1e300), Surveyed("2", "J2", 0, 1e300, 1e300)};
}

}  // namespace

class PlanSelectionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { IsolateSettings(); }

    // resolution: the one expected after the zoom; 0: the one the view had
    // before; -1: one at which the points lie 60 px inside the window.
    void zoomToPoints_data() {
        QTest::addColumn<bool>("scattered");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("zoomInSteps");  // before the zoom
        QTest::addColumn<double>("resolution");
        QTest::newRow("one point from far out") << false << QStringList{"Z1"} << 0 << PlanView::kFocusResolution;
        QTest::newRow("one point, the view already closer") << false << QStringList{"Z1"} << 40 << 0.0;
        QTest::newRow("two points on one spot") << false << QStringList{"T1", "T2"} << 0 << PlanView::kFocusResolution;
        QTest::newRow("points apart fit the window") << false << QStringList{"J1", "J2", "F1"} << 40 << -1.0;
        QTest::newRow("too far apart for any scale") << true << QStringList{"J1", "J2"} << 0
                                                     << PlotGeometry::kMaxZoomResolution;
    }
    void zoomToPoints() {
        QFETCH(bool, scattered);
        QFETCH(QStringList, names);
        QFETCH(int, zoomInSteps);
        QFETCH(double, resolution);
        Plan plan(scattered ? Scattered() : Line());
        QVERIFY(plan.view);
        for (int i = 0; i < zoomInSteps; ++i) plan.view->OnZoomIn();
        const double before = plan.Geometry().Resolution();
        QVERIFY(before > PlanView::kFocusResolution || zoomInSteps > 0);
        QVERIFY(ZoomPlanTo(*plan.view, plan.Ids(names)));
        const double after = plan.Geometry().Resolution();
        QVERIFY(std::isfinite(after) && after > 0);
        QVERIFY(std::isfinite(plan.Geometry().CentreNorth()) && std::isfinite(plan.Geometry().CentreEast()));
        if (resolution > 0) QCOMPARE(after, resolution);
        if (resolution == 0) QCOMPARE(after, before);
        if (resolution < 0) {
            QVERIFY(after > PlanView::kFocusResolution);
            for (const QString& name : names) {
                const QPoint at = plan.PixelOf(name.toStdString());
                QVERIFY2(at.x() >= 59 && at.x() <= 341 && at.y() >= 59 && at.y() <= 241, qPrintable(name));
            }
        }
        if (!scattered && names.size() == 1) QCOMPARE(plan.PixelOf(names[0].toStdString()), QPoint(200, 150));
        // Every point is marked, and the same zoom again changes nothing.
        QCOMPARE(plan.view->Canvas().PickedCount(), int(names.size()));
        const ViewState state = plan.Geometry().State();
        QVERIFY(ZoomPlanTo(*plan.view, plan.Ids(names)));
        QCOMPARE(plan.Geometry().State(), state);
    }

    void zoomToNothingDrawn() {
        Plan plan(Line());
        QVERIFY(plan.view);
        const ViewState state = plan.Geometry().State();
        QVERIFY(!ZoomPlanTo(*plan.view, {}));
        QVERIFY(!ZoomPlanTo(*plan.view, {"no such point"}));
        QCOMPARE(plan.Geometry().State(), state);
    }

    // Asked for, the point comes to the centre at the scale the user chose;
    // following the list's selection, the view stays where it was.
    void markCentresOnlyWhenAsked_data() {
        QTest::addColumn<bool>("centre");
        QTest::newRow("a point asked for") << true;
        QTest::newRow("the list's selection followed") << false;
    }
    void markCentresOnlyWhenAsked() {
        QFETCH(bool, centre);
        Plan plan(Line());
        QVERIFY(plan.view);
        plan.view->OnPanTool();
        for (int i = 0; i < 10; ++i) plan.view->OnZoomIn();
        const ViewState before = plan.Geometry().State();
        QVERIFY(MarkInPlan(*plan.view, plan.Ids({"J2"}), centre));
        QCOMPARE(plan.view->Canvas().PickedGpsIds(), plan.Ids({"J2"}));
        QCOMPARE(plan.Geometry().Resolution(), before.resolution);
        if (centre) {
            QCOMPARE(plan.PixelOf("J2"), QPoint(200, 150));
            QCOMPARE(plan.view->ToolMode(), PlotCanvas::PickTool);  // so the mark shows
        } else {
            QCOMPARE(plan.Geometry().State(), before);
            QCOMPARE(plan.view->ToolMode(), PlotCanvas::PanTool);
        }
    }

    // A double click on a finding or on a found point ends in the main
    // window's ShowPoint: the point is selected in the list and centred in
    // the plan, whichever view is shown.
    void shownPointIsCentred_data() {
        QTest::addColumn<bool>("fromFinder");
        QTest::addColumn<bool>("planShown");
        QTest::newRow("a finding, plan shown") << false << true;
        QTest::newRow("a found point, plan shown") << true << true;
        QTest::newRow("a finding, list shown") << false << false;
    }
    void shownPointIsCentred() {
        QFETCH(bool, fromFinder);
        QFETCH(bool, planShown);
        linvara::testing::TempDir dir;
        FakeUi ui;
        const std::string path = WriteSmallProject(dir);
        LinvaraApp app(ui);
        MainWindow& frame = app.InitInstance(QString::fromStdString(path));
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        PlanView& plan = frame.Plan();
        frame.Action(cmd::PlanView)->trigger();
        for (int i = 0; i < 15; ++i) plan.OnZoomIn();  // J1 and F2 are far out of sight
        if (!planShown) frame.Action(cmd::ListView)->trigger();
        const double resolution = plan.Canvas().Geometry().Resolution();
        const std::string f2 = "G07_line";
        if (fromFinder)
            emit frame.Finder().pointRequested(f2);
        else
            emit frame.Checks().pointRequested(f2);
        QCOMPARE(frame.PointTable().SelectedGpsIds(), std::vector<std::string>{f2});
        const PlotGeometry& geometry = plan.Canvas().Geometry();
        const linvara::DHPoint& point = frame.Document().Points()[6];
        QCOMPARE(point.GPS_ID, f2);
        QCOMPARE(geometry.CentreNorth(), point.Dx);
        QCOMPARE(geometry.CentreEast(), point.Dy);
        QCOMPARE(geometry.Resolution(), resolution);
        QCOMPARE(plan.Canvas().PickedGpsIds(), std::vector<std::string>{f2});
        // A click in the list afterwards marks its point without moving the plan.
        const ViewState state = geometry.State();
        frame.Action(cmd::ListView)->trigger();
        frame.PointTable().SelectRow(3);
        QCOMPARE(plan.Canvas().PickedGpsIds(), std::vector<std::string>{"G04_line"});
        QCOMPARE(geometry.State(), state);
        frame.close();
    }
};

QTEST_MAIN(PlanSelectionTest)
#include "plan_selection_test.moc"
