// The desktop program on a generated 100 000-point project, each case beside
// a limit measured in the same run (the limit carries the case's name plus a
// suffix, so bench/ratios.py can pair them):
//   BM_OpenToFirstRows      File > Open in a fresh main window until the list
//                           has painted its first rows;
//     _ReadStakeList        the core reading the same list, nothing else;
//   BM_PlanPaintFull        one repaint of the plan view as shown after opening
//                           (grid, route line, symbols, labels);
//     _Dots                 the same symbols alone into an image of the same size;
//   BM_PlanPaintZoomed      the same at a working scale in the middle of the route;
//   BM_PlanEditRedraw       one point edited: the views told (the plan's copy
//                           updated in place) and the plan repainted, fitted
//                           to the route and at the working scale;
//   BM_PlanEditStoreRedraw  the same through 编辑点 itself: the point stored
//                           in the file (one transaction), then the views;
//   BM_StoreEdit/Add/Delete 编辑点, 增加点 (last) and 删除点 of one point in
//                           the middle through the document, stored, with the
//                           list shown; argument 1 with the check panel shown
//                           as well (each add and delete is undone untimed);
//   BM_OpenWithCheckPanel   BM_OpenToFirstRows with the check panel shown
//                           (checked_ms: until the panel has checked);
//   BM_FirstPlanSwitch      图形界面 the first time after opening, until painted;
//   BM_FirstProgress        自动J桩排序 until its progress shows in the status bar.
// Real (wall-clock) times throughout. Runs offscreen unless QT_QPA_PLATFORM is
// set; LINVARA_BENCH_GRAB=<dir> saves what the window shows as PNG files.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "app/command_ids.h"
#include "app/linvara_app.h"
#include "app/main_window.h"
#include "app/project_document.h"
#include "common/long_work.h"
#include "views/check_panel.h"
#include "common/ui_services.h"
#include "db/project_database.h"
#include "plan/plot_style.h"
#include "project_generator.h"
#include "reporter.h"
#include "views/plan_view.h"
#include "views/point_list_model.h"
#include "views/point_table_view.h"

namespace fs = std::filesystem;
using namespace linvara;
using namespace linvara::gui;

namespace {

constexpr int kPoints = 100000, kJStakes = 2000, kTowerCentres = 1000;
// The main window's size for the plan cases: a common desktop screen.
constexpr int kWindowWidth = 1920, kWindowHeight = 1080;

void Fail(const std::string& what) { throw std::runtime_error(what); }

fs::path BenchRoot() {
    static const fs::path root =
        fs::temp_directory_path() / ("linvara-desktop-bench-" + std::to_string(static_cast<long>(::getpid())));
    return root;
}

// The generated project, opened once so its working tables exist: what a
// user reopens, not a file fresh from the field.
const std::string& SeededProject() {
    static const std::string path = [] {
        fs::create_directories(BenchRoot());
        const std::string p = (BenchRoot() / "route.PD").string();
        bench::WriteCollectorFile(p, bench::GenerateProject(kPoints, kJStakes, kTowerCentres));
        SilentReporter silent;
        ProjectDatabase seed(silent);
        if (Status opened = seed.OpenProject(p); !opened) Fail(opened.message());
        return p;
    }();
    return path;
}

// Answers File > Open with the project; any message box means the run went
// wrong, so messages are kept for the case to fail on.
class BenchUi final : public UiServices {
public:
    explicit BenchUi(QString path) : path_(std::move(path)) {}
    QString messages;

    void Info(const QString& t) override { messages += t + '\n'; }
    void Warning(const QString& t) override { messages += t + '\n'; }
    void Error(const QString& t) override { messages += t + '\n'; }
    bool AskYesNo(const QString& t) override {
        messages += t + '\n';
        return false;
    }
    bool OkCancel(const QString& t) override {
        messages += t + '\n';
        return false;
    }
    ConflictChoice AskConflict(const QString& t) override {
        messages += t + '\n';
        return ConflictChoice::Cancel;
    }
    OrgGateChoice AskBeforeOrg(const QString& t) override {
        messages += t + '\n';
        return OrgGateChoice::Cancel;
    }
    QString GetOpenFileName(const QString&, const QString&, const QString&) override { return path_; }
    QString GetSaveFileName(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    QString GetExistingDirectory(const QString&, const QString&) override { return {}; }
    bool Exec(QDialog&) override {
        messages += QStringLiteral("(dialog)\n");
        return false;
    }

private:
    QString path_;
};

// A main window as the program starts it, shown and exposed, no project yet.
struct Desktop {
    BenchUi ui;
    LinvaraApp app;
    MainWindow& frame;

    explicit Desktop(const std::string& project)
        : ui(QString::fromStdString(project)), app(ui), frame(app.InitInstance(QString())) {
        QElapsedTimer waited;
        waited.start();
        while (!(frame.windowHandle() && frame.windowHandle()->isExposed()) && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        QApplication::processEvents();
    }
    // The app is dropped without closing the window: closing saves the project.
    void Open() {
        frame.Action(cmd::Open)->trigger();
        // What the user waits for: the first rows on screen.
        frame.PointTable().viewport()->repaint();
    }
    void Check() const {
        if (!ui.messages.isEmpty()) Fail("unexpected message: " + ui.messages.toStdString());
        if (frame.PointTable().Model().rowCount() < kPoints / 2) Fail("the list was not filled");
    }
};

void Grab(QWidget& widget, const char* name) {
    const QByteArray dir = qgetenv("LINVARA_BENCH_GRAB");
    if (dir.isEmpty()) return;
    const QString file = QString::fromLocal8Bit(dir) + '/' + QString::fromLatin1(name);
    if (!widget.grab().save(file)) std::fprintf(stderr, "cannot save %s\n", qPrintable(file));
}

void ReportRows(benchmark::State& state, size_t rows) { state.counters["rows"] = static_cast<double>(rows); }

// ---- opening ---------------------------------------------------------------------

void BM_OpenToFirstRows(benchmark::State& state) {
    const std::string& project = SeededProject();
    bool grabbed = false;
    for (auto _ : state) {
        state.PauseTiming();
        auto desktop = std::make_unique<Desktop>(project);
        state.ResumeTiming();
        desktop->Open();
        state.PauseTiming();
        desktop->Check();
        if (!grabbed) Grab(desktop->frame, "open_list.png");
        grabbed = true;
        ReportRows(state, static_cast<size_t>(desktop->frame.PointTable().Model().rowCount()));
        desktop.reset();
        state.ResumeTiming();
    }
}

// The list the window shows, read on a fresh connection (opening it is not
// timed; its time is the open_ms counter).
void BM_OpenToFirstRows_ReadStakeList(benchmark::State& state) {
    const std::string& project = SeededProject();
    double openMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SilentReporter silent;
        ProjectDatabase db(silent);
        QElapsedTimer open;
        open.start();
        if (Status opened = db.OpenProject(project); !opened) Fail(opened.message());
        openMs += static_cast<double>(open.nsecsElapsed()) / 1e6;
        DHPointList list;
        state.ResumeTiming();
        if (Status read = db.ReadStakeList(list); !read) Fail(read.message());
        state.PauseTiming();
        ReportRows(state, list.size());
        list = DHPointList();
        state.ResumeTiming();
    }
    state.counters["open_ms"] = openMs / static_cast<double>(state.iterations());
}

// ---- plan view -------------------------------------------------------------------

// One window for every plan case: the project open, the plan view shown.
// Dropped by main() while the application still exists.
std::unique_ptr<Desktop> planDesktop;

Desktop& PlanDesktop() {
    if (!planDesktop) {
        planDesktop = std::make_unique<Desktop>(SeededProject());
        MainWindow& frame = planDesktop->frame;
        frame.showNormal();
        frame.resize(kWindowWidth, kWindowHeight);
        planDesktop->Open();
        planDesktop->Check();
        frame.Action(cmd::PlanView)->trigger();
        QApplication::processEvents();
        frame.Plan().OnCenter();
        QApplication::processEvents();
    }
    return *planDesktop;
}

int DrawnPoints(const PlotCanvas& canvas) {
    int drawn = 0;
    for (size_t i = 0; i < canvas.Points().size(); ++i) drawn += canvas.OnScreen(i) ? 1 : 0;
    return drawn;
}

void RepaintLoop(benchmark::State& state, const char* grabName) {
    PlanView& view = PlanDesktop().frame.Plan();
    if (!view.isVisible()) Fail("the plan view is not shown");
    for (auto _ : state) view.repaint();
    Grab(PlanDesktop().frame, grabName);
    state.counters["dots"] = DrawnPoints(view.Canvas());
    state.counters["width"] = view.width();
    state.counters["height"] = view.height();
}

// Every symbol the view would draw, with nothing else, as the view draws symbols.
void DotsLoop(benchmark::State& state) {
    PlanView& view = PlanDesktop().frame.Plan();
    PlotCanvas& canvas = view.Canvas();
    QImage image(view.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::black);
        QPainter painter(&image);
        canvas.UpdateScreenPositions();
        for (size_t i = 0; i < canvas.Points().size(); ++i) {
            if (!canvas.OnScreen(i)) continue;
            const ScreenPoint s = canvas.ScreenPosition(i);
            painter.drawImage(QPoint(s.x - plot_style::kSymbolHalf, s.y - plot_style::kSymbolHalf),
                              plot_style::PointSymbol(plot_style::PointColour(canvas.Points()[i].DHType, false)));
        }
    }
    state.counters["dots"] = DrawnPoints(canvas);
}

// Fitted to the whole route, as the view first shows it.
void BM_PlanPaintFull(benchmark::State& state) { RepaintLoop(state, "plan_full.png"); }
void BM_PlanPaintFull_Dots(benchmark::State& state) { DotsLoop(state); }

// Zoomed 64 times into the middle of the route, then back to the fitted view.
class ZoomedIn {
public:
    ZoomedIn() : canvas_(PlanDesktop().frame.Plan().Canvas()), saved_(canvas_.Geometry().State()) {
        const auto& middle = canvas_.Points()[canvas_.Points().size() / 2];
        canvas_.Geometry().SetCentre(middle.Dx, middle.Dy);
        canvas_.Geometry().SetResolution(saved_.resolution / 64.0);
    }
    ~ZoomedIn() {
        canvas_.Geometry().SetCentre(saved_.centreNorth, saved_.centreEast);
        canvas_.Geometry().SetResolution(saved_.resolution);
    }
    ZoomedIn(const ZoomedIn&) = delete;
    ZoomedIn& operator=(const ZoomedIn&) = delete;

private:
    PlotCanvas& canvas_;
    ViewState saved_;
};

void BM_PlanPaintZoomed(benchmark::State& state) {
    ZoomedIn zoom;
    RepaintLoop(state, "plan_zoomed.png");
}
void BM_PlanPaintZoomed_Dots(benchmark::State& state) {
    ZoomedIn zoom;
    DotsLoop(state);
}

// ---- one point edited ---------------------------------------------------------------

// The middle point of the list, moved by a metre and back on alternate runs.
void EditLoop(benchmark::State& state, bool store) {
    MainWindow& frame = PlanDesktop().frame;
    ProjectDocument& document = frame.Document();
    PlanView& view = frame.Plan();
    const int index = static_cast<int>(document.Points().size() / 2);
    DHPoint point = document.Points()[static_cast<size_t>(index)];
    double step = 1;
    for (auto _ : state) {
        if (store) {
            point.Dx += step;
            step = -step;
            if (!document.EditPoint(point)) Fail("the edit was not stored");
        } else {
            emit document.pointChanged(index);  // what the document says after an edit
        }
        view.repaint();
    }
    if (!PlanDesktop().ui.messages.isEmpty()) Fail("unexpected message: " + PlanDesktop().ui.messages.toStdString());
    state.counters["points"] = static_cast<double>(view.Canvas().Points().size());
}

// ---- one point stored -----------------------------------------------------------

// One window with the list shown, the check panel per argument.
std::unique_ptr<Desktop> listDesktop;

Desktop& ListDesktop(bool panel) {
    if (!listDesktop) {
        listDesktop = std::make_unique<Desktop>(SeededProject());
        listDesktop->frame.showNormal();
        listDesktop->frame.resize(kWindowWidth, kWindowHeight);
        listDesktop->Open();
        listDesktop->Check();
    }
    CheckPanel& checks = listDesktop->frame.Checks();
    if (checks.isVisible() != panel) {
        checks.setVisible(panel);
        QApplication::processEvents();
    }
    return *listDesktop;
}

enum class Store { Edit, Add, Delete };

void StoreLoop(benchmark::State& state, Store kind) {
    Desktop& desktop = ListDesktop(state.range(0) == 1);
    ProjectDocument& document = desktop.frame.Document();
    const size_t middle = document.Points().size() / 2;
    DHPoint point = document.Points()[middle];
    double step = 1;
    int added = 0;
    double recheckMs = 0;
    for (auto _ : state) {
        switch (kind) {
            case Store::Edit:
                point.Dx += step;
                step = -step;
                if (!document.EditPoint(point)) Fail("the edit was not stored");
                break;
            case Store::Add: {
                DHPoint fresh;
                fresh.NewPtName = "BENCH" + std::to_string(++added);
                fresh.Dx = point.Dx + 3;
                fresh.Dy = point.Dy + 3;
                if (!document.AddPoint(fresh)) Fail("the point was not added");
                break;
            }
            case Store::Delete:
                if (!document.DeletePoints({document.Points()[middle].GPS_ID})) Fail("the point was not deleted");
                break;
        }
        desktop.frame.PointTable().viewport()->repaint();
        state.PauseTiming();
        // The panel's check after the edit, from the file's rows read before.
        QElapsedTimer recheck;
        recheck.start();
        CheckPanel& checks = desktop.frame.Checks();
        while (checks.RecheckPending()) QApplication::processEvents(QEventLoop::AllEvents, 5);
        recheckMs += static_cast<double>(recheck.nsecsElapsed()) / 1e6;
        if (kind != Store::Edit) document.History().undo();
        while (checks.RecheckPending()) QApplication::processEvents(QEventLoop::AllEvents, 5);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // Less the pause the panel waits for before it checks.
    state.counters["recheck_ms"] = recheckMs / static_cast<double>(state.iterations());
    if (!desktop.ui.messages.isEmpty()) Fail("unexpected message: " + desktop.ui.messages.toStdString());
    state.counters["points"] = static_cast<double>(document.Points().size());
}

void BM_StoreEdit(benchmark::State& state) { StoreLoop(state, Store::Edit); }
void BM_StoreAdd(benchmark::State& state) { StoreLoop(state, Store::Add); }
void BM_StoreDelete(benchmark::State& state) { StoreLoop(state, Store::Delete); }

void BM_OpenWithCheckPanel(benchmark::State& state) {
    listDesktop.reset();  // its lock would be asked about
    const std::string& project = SeededProject();
    double checkedMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto desktop = std::make_unique<Desktop>(project);
        desktop->frame.Checks().show();
        QApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        desktop->Open();
        state.PauseTiming();
        // The panel's check follows the first rows, with its progress shown.
        while (desktop->frame.Checks().RecheckPending()) QApplication::processEvents(QEventLoop::AllEvents, 5);
        checkedMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        desktop->Check();
        state.counters["findings"] = static_cast<double>(desktop->frame.Checks().Findings().size());
        desktop.reset();
        state.ResumeTiming();
    }
    state.counters["checked_ms"] = checkedMs / static_cast<double>(state.iterations());
}

// 图形界面 the first time after opening, until the plan has painted.
void BM_FirstPlanSwitch(benchmark::State& state) {
    listDesktop.reset();
    planDesktop.reset();
    const std::string& project = SeededProject();
    for (auto _ : state) {
        state.PauseTiming();
        auto desktop = std::make_unique<Desktop>(project);
        desktop->frame.showNormal();
        desktop->frame.resize(kWindowWidth, kWindowHeight);
        desktop->Open();
        QApplication::processEvents();
        state.ResumeTiming();
        desktop->frame.Action(cmd::PlanView)->trigger();
        desktop->frame.Plan().repaint();
        state.PauseTiming();
        desktop->Check();
        desktop.reset();
        state.ResumeTiming();
    }
}

// From the command to its progress on the screen, then cancelled (untimed).
void BM_FirstProgress(benchmark::State& state) {
    Desktop& desktop = ListDesktop(false);
    LongWork& work = *desktop.frame.findChild<LongWork*>();
    QElapsedTimer clock;
    double shownMs = 0;
    QObject::connect(&work, &LongWork::shown, &work, [&] {
        shownMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        work.PressCancel();
    });
    for (auto _ : state) {
        clock.start();
        desktop.frame.Action(cmd::AutoJOrder)->trigger();
        state.SetIterationTime(shownMs / 1000);
        if (desktop.frame.Document().History().count() != 0) Fail("the ordering was not cancelled");
    }
    QObject::disconnect(&work, &LongWork::shown, nullptr, nullptr);
}

// Argument 1 zooms in to the working scale first.
void EditCase(benchmark::State& state, bool store) {
    std::optional<ZoomedIn> zoom;
    if (state.range(0) == 1) zoom.emplace();
    EditLoop(state, store);
}

void BM_PlanEditRedraw(benchmark::State& state) { EditCase(state, false); }
void BM_PlanEditStoreRedraw(benchmark::State& state) { EditCase(state, true); }

}  // namespace

BENCHMARK(BM_OpenToFirstRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenToFirstRows_ReadStakeList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlanPaintFull)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlanPaintFull_Dots)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlanPaintZoomed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlanPaintZoomed_Dots)->Unit(benchmark::kMillisecond)->UseRealTime();
// Argument 0: fitted to the route; 1: zoomed in to the working scale.
BENCHMARK(BM_PlanEditRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlanEditStoreRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// Argument 1: the check panel shown beside the list.
BENCHMARK(BM_StoreEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoreAdd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoreDelete)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenWithCheckPanel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstPlanSwitch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstProgress)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Recent files and other settings go to the run's own folder, not the user's.
    fs::create_directories(BenchRoot());
    setenv("XDG_CONFIG_HOME", BenchRoot().c_str(), 1);
    int status = 0;
    {
        QApplication application(argc, argv);
        benchmark::Initialize(&argc, argv);
        try {
            benchmark::RunSpecifiedBenchmarks();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "desktop_bench: %s\n", e.what());
            status = 1;
        }
        planDesktop.reset();
        listDesktop.reset();
        benchmark::Shutdown();
    }
    std::error_code ignored;
    fs::remove_all(BenchRoot(), ignored);
    return status;
}
