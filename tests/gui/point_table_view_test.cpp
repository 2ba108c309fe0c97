// The list view: cell texts, look, point editing through the dialogs,
// J-stake moves and appointment, sorting by the headers and the columns
// pinned at the left.
#include <QAbstractItemModelTester>
#include <QAction>
#include <QClipboard>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>

#include "app/command_ids.h"
#include "app/linvara_app.h"
#include "app/main_window.h"
#include "app/point_editor.h"
#include "app/project_document.h"
#include "db/project_database.h"
#include "dialogs/j_stake_appoint_dialog.h"
#include "dialogs/point_dialog.h"
#include "gui_test_support.h"
#include "model/code_tables.h"
#include "views/point_list_model.h"
#include "views/point_order.h"
#include "views/plan_view.h"
#include "views/point_table_view.h"

using namespace linvara;
using namespace linvara::gui;
using namespace linvara::gui::testing;
using linvara::testing::TempDir;

namespace {

// A handler for the point dialog that types a name (and optionally a kind).
std::function<int(QDialog&)> EnterPoint(const QString& name, int kind = -1) {
    return FillThenOk<PointDialog>([name, kind](PointDialog& d) {
        d.findChild<QLineEdit*>("nameEdit")->setText(name);
        d.findChild<QLineEdit*>("xEdit")->setText("1111.5");
        if (kind >= 0) d.findChild<QComboBox*>("kindCombo")->setCurrentIndex(kind);
    });
}

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
    return out;
}

}  // namespace

class PointTableViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<FakeUi> ui_;
    std::unique_ptr<LinvaraApp> app_;
    std::string path_;
    MainWindow* frame_ = nullptr;

    PointTableView& View() { return frame_->PointTable(); }
    const DHPointList& Working() { return frame_->Document().Points(); }
    void Run(int id) { frame_->Action(id)->trigger(); }

    // A click on the header of `column` where the window shows it: the
    // pinned columns' headers lie on the overlay.
    void ClickHeader(int column) {
        View().scrollTo(View().Model().index(0, column));
        const QHeaderView& header = *View().horizontalHeader();
        const QPoint inHeader(header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2);
        const QPoint at = header.viewport()->mapTo(&View(), inHeader);
        QWidget* target = View().childAt(at);
        if (!target) QFAIL("nothing under the header");
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&View(), at));
    }
    // The sort both headers show, "column order" ("20 0": 序号 ascending).
    QString ShownSort() {
        QStringList shown;
        for (const QHeaderView* header : {View().horizontalHeader(), View().FrozenView().horizontalHeader()})
            shown << QStringLiteral("%1 %2").arg(header->sortIndicatorSection()).arg(int(header->sortIndicatorOrder()));
        shown.removeDuplicates();
        return shown.join(" | ");
    }
    // Each row's 序号 is its point's place in the document's list, from 1.
    bool OrderColumnNamesRoutePlaces() {
        const PointListModel& model = View().Model();
        for (int row = 0; row < model.rowCount(); ++row) {
            const int place = model.data(model.index(row, PointListModel::kOrderColumn), Qt::DisplayRole).toInt();
            if (place < 1 || Working()[static_cast<size_t>(place - 1)].GPS_ID != model.PointAt(row)->GPS_ID) return false;
        }
        return true;
    }

private slots:
    void initTestCase() { IsolateSettings(); }
    void init() {
        dir_ = std::make_unique<TempDir>();
        ui_ = std::make_unique<FakeUi>();
        path_ = WriteSmallProject(*dir_);
        app_ = std::make_unique<LinvaraApp>(*ui_);
        frame_ = &app_->InitInstance(QString::fromStdString(path_));
    }
    void cleanup() {
        QCOMPARE(ui_->unexpectedDialogs, 0);
        app_.reset();
        ui_.reset();
        dir_.reset();
    }

    void cellTexts_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("x %.3f") << 0 << 2 << "1234.568";
        QTest::newRow("kind name") << 3 << 7 << "1点测标注跨越物";
        QTest::newRow("J: no feature code") << 0 << 11 << "";
        QTest::newRow("J: no pole type") << 0 << 12 << "";
        QTest::newRow("aux: feature code") << 2 << 11 << "";
        QTest::newRow("crossing: link code") << 3 << 11 << "10kV(32)";
        QTest::newRow("crossing: pole type 3") << 3 << 12 << "3--[IJJ]";
        QTest::newRow("one-point feature: width") << 4 << 12 << "6.500";
        QTest::newRow("one-point feature: no back point") << 4 << 14 << "";
        QTest::newRow("one-point feature: no front point") << 4 << 15 << "";
        QTest::newRow("two-point feature: back point") << 5 << 14 << "B7";
        QTest::newRow("three-point house: front point") << 6 << 15 << "F7";
        QTest::newRow("antenna height") << 1 << 16 << "1.800";
        QTest::newRow("identity") << 1 << 19 << "GPS-1";
    }
    void cellTexts() {
        QFETCH(int, kind);
        QFETCH(int, column);
        QFETCH(QString, text);
        DHPoint p;
        p.DHType = kind;
        p.Dx = 1234.5678;
        p.LXCode = 32;
        p.PoleType = 3;
        p.GLWide = 6.5;
        p.BZdmPt = "B7";
        p.FZdmPt = "F7";
        p.AntHight = 1.8;
        p.GPS_ID = "GPS-1";
        p.ObjectCode = 0;
        const std::string expected = text.toStdString();
        if (kind == 2 && column == 11) {
            // code 0 or an unknown code shows nothing
            QCOMPARE(PointListModel::CellText(p, column), std::string());
            p.ObjectCode = PointCodeTable()[1].code;
            QCOMPARE(PointListModel::CellText(p, column), CodeRowText(PointCodeTable()[1]));
            return;
        }
        QCOMPARE(PointListModel::CellText(p, column), expected);
    }

    void columnsRowsAndLook() {
        PointListModel& model = View().Model();
        QCOMPARE(model.columnCount(), 21);
        QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("点名"));
        QCOMPARE(model.headerData(12, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("杆型/地物宽"));
        QCOMPARE(model.headerData(19, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("GPS_ID"));
        QCOMPARE(model.headerData(20, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("序号"));
        QCOMPARE(model.data(model.index(3, 20), Qt::DisplayRole).toString(), QStringLiteral("4"));
        QVERIFY(View().isColumnHidden(19));
        QCOMPARE(View().rowHeight(0), 24);
        QCOMPARE(View().columnWidth(3), 100);
        QCOMPARE(model.data(model.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::Alignment(Qt::AlignCenter));
    }

    // What is drawn: a J row in (128, 64, 64), a Z row in (255, 128, 255),
    // the selected row in (0, 110, 150) with white text, with or without
    // focus: each text at least 4.5:1 against its fill.
    void rowColoursAsDrawn() {
        frame_->resize(1200, 700);
        View().SelectRow(2);
        frame_->setFocus();  // selection shows without the focus too
        const QImage image = View().viewport()->grab().toImage();
        auto fillAt = [&](int row) { return image.pixelColor(4, View().rowViewportPosition(row) + 4); };
        QCOMPARE(fillAt(0), QColor(128, 64, 64));
        QCOMPARE(fillAt(1), QColor(255, 128, 255));
        QCOMPARE(fillAt(2), QColor(0, 110, 150));
        QCOMPARE(fillAt(3), QColor(255, 255, 255));
        // the selected row's text is white: some pixel of its name cell is
        bool white = false;
        const int top = View().rowViewportPosition(2);
        for (int x = 0; x < 100 && !white; ++x)
            for (int y = top + 2; y < top + 22 && !white; ++y) white = image.pixelColor(x, y) == QColor(255, 255, 255);
        QVERIFY(white);
        const auto luminance = [](const QColor& c) {
            const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
        };
        const auto contrast = [&](const QColor& a, const QColor& b) {
            const double la = luminance(a), lb = luminance(b);
            return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
        };
        const PointListModel& model = View().Model();
        for (int row : {0, 1, 3}) {
            const QModelIndex cell = model.index(row, 0);
            QVERIFY(contrast(model.data(cell, Qt::BackgroundRole).value<QColor>(),
                             model.data(cell, Qt::ForegroundRole).value<QColor>()) >= 4.5);
        }
        QVERIFY(contrast(QColor(0, 110, 150), QColor(255, 255, 255)) >= 4.5);
    }

    void firstRowSelectedAfterOpen() {
        QCOMPARE(View().SelectedRow(), 0);
        QCOMPARE(View().currentIndex().row(), 0);
    }

    // 增加点: an ordinary detail point (not a J stake because a J row is
    // selected) right after the selected point, with nothing selected last;
    // while the list shows only J or Z stakes, one of those.
    void addGoesAfterTheSelectedRow_data() {
        QTest::addColumn<int>("mode");  // the command choosing what the list shows; 0: all points
        QTest::addColumn<int>("row");   // the row selected in the list; -1: none
        QTest::addColumn<int>("kind");  // the kind the dialog starts at
        QTest::addColumn<int>("at");    // the new point's place in the working list
        QTest::newRow("a J row selected") << 0 << 0 << int(AuxPoint) << 1;
        QTest::newRow("a detail row selected") << 0 << 4 << int(AuxPoint) << 5;
        QTest::newRow("the last row selected") << 0 << 7 << int(AuxPoint) << 8;
        QTest::newRow("nothing selected") << 0 << -1 << int(AuxPoint) << 8;
        QTest::newRow("J-stake list, J2 selected") << int(cmd::JStakeEdit) << 1 << int(JStake) << 6;
        QTest::newRow("Z-stake list, Z1 selected") << int(cmd::ZStakeEdit) << 0 << int(ZStake) << 2;
    }
    void addGoesAfterTheSelectedRow() {
        QFETCH(int, mode);
        QFETCH(int, row);
        QFETCH(int, kind);
        QFETCH(int, at);
        if (mode != 0) Run(mode);
        if (row >= 0)
            View().SelectRow(row);
        else
            View().clearSelection();
        int kindShown = -1;
        ui_->dialogs.push_back([&kindShown](QDialog& d) {
            kindShown = d.findChild<QComboBox*>("kindCombo")->currentIndex();
            return EnterPoint("N1")(d);
        });
        Run(cmd::AddPoint);
        QCOMPARE(kindShown, kind);
        QCOMPARE(Working().size(), size_t(9));
        const DHPoint& added = Working()[static_cast<size_t>(at)];
        QCOMPARE(added.NewPtName, std::string("N1"));
        QCOMPARE(added.OrgPtName, std::string("N1"));
        QCOMPARE(added.Dx, 1111.5);
        QCOMPARE(added.DHType, kind);
        QVERIFY(added.ID >= 0);
        QCOMPARE(added.OrderIndex, at);
        QCOMPARE(ReadBack(path_)[static_cast<size_t>(at)].NewPtName, std::string("N1"));
        QCOMPARE(View().SelectedGpsIds(), std::vector<std::string>{added.GPS_ID});
        QCOMPARE(frame_->Document().History().undoText(), QStringLiteral("增加点"));
    }

    // After 自动J桩排序 the list shows the mileage the file keeps: J2 lies
    // 3558.39053 m from J1 and is stored as 3558.3905, whose double lies
    // just below the tie, so reopening shows 3558.390.
    void mileageShownIsTheStoredOne() {
        const std::string path = dir_->File("tie.PD");
        linvara::testing::WriteCollectorProject(
            path, {linvara::testing::Surveyed("1", "J1", 0), linvara::testing::Surveyed("2", "J2", 0, 3558.3905, 0.5)});
        QVERIFY(frame_->OpenProjectFile(QString::fromStdString(path)));
        Run(cmd::AutoJOrder);
        const PointListModel& model = View().Model();
        QCOMPARE(model.data(model.index(1, 8), Qt::DisplayRole).toString(), QStringLiteral("3558.390"));
        QCOMPARE(PointListModel::CellText(ReadBack(path)[1], 8), std::string("3558.390"));
    }

    void addRefusesTakenNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("point name") << "Z1";
        QTest::newRow("original name of a renamed point") << "OLD";
    }
    void addRefusesTakenNames() {
        QFETCH(QString, name);
        DHPoint renamed = Working()[2];
        renamed.OrgPtName = "OLD";
        QVERIFY(frame_->Document().EditPoint(renamed));
        ui_->dialogs.push_back(EnterPoint(name));
        Run(cmd::AddPoint);
        QVERIFY(ui_->Said(QStringLiteral("不能存在相同点名")));
        QCOMPARE(Working().size(), size_t(8));
        QCOMPARE(ReadBack(path_).size(), size_t(8));
    }

    void insertStartsAtTheRowsKind() {
        int kindShown = -1;
        ui_->dialogs.push_back([&kindShown](QDialog& d) {
            kindShown = d.findChild<QComboBox*>("kindCombo")->currentIndex();
            return int(QDialog::Rejected);
        });
        View().InsertPointAt(4);
        QCOMPARE(kindShown, 4);
        QCOMPARE(Working().size(), size_t(8));  // cancelled
    }

    void insertGoesBeforeTheRow() {
        ui_->dialogs.push_back(EnterPoint("INS", 2));
        View().InsertPointAt(2);
        QCOMPARE(Names(Working())[2], std::string("INS"));
        QCOMPARE(Names(Working())[3], std::string("A1"));
        QCOMPARE(Working()[2].GLCode, 0);  // 13 only when adding
        QCOMPARE(View().Model().data(View().Model().index(2, 0), Qt::DisplayRole).toString(), QStringLiteral("INS"));
        for (size_t i = 0; i < Working().size(); ++i) QCOMPARE(Working()[i].OrderIndex, int(i));
    }

    void insertInJStakeModeGoesBeforeThatStake() {
        Run(cmd::JStakeEdit);
        ui_->dialogs.push_back(EnterPoint("JX"));
        View().InsertPointAt(1);  // before J2
        QCOMPARE(Names(Working())[5], std::string("JX"));
        QCOMPARE(ShownNames(View()), (std::vector<std::string>{"J1", "JX", "J2", "J3"}));
    }

    void editKeepsIdentityAndRedraws() {
        const DHPoint before = Working()[3];
        View().SelectRow(3);
        ui_->dialogs.push_back(FillThenOk<PointDialog>([](PointDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("编辑道享点"));
            QCOMPARE(d.findChild<QLineEdit*>("nameEdit")->text(), QStringLiteral("C1"));
            d.findChild<QLineEdit*>("nameEdit")->setText("Z9");
            d.findChild<QLineEdit*>("codeEdit")->setText("DL");
        }));
        Run(cmd::EditPoint);
        const DHPoint& after = Working()[3];
        QCOMPARE(after.NewPtName, std::string("Z9"));
        QCOMPARE(after.Code, std::string("DL"));
        QCOMPARE(after.GPS_ID, before.GPS_ID);
        QCOMPARE(after.OrgPtName, before.OrgPtName);
        QCOMPARE(after.ID, before.ID);
        QCOMPARE(View().Model().data(View().Model().index(3, 5), Qt::DisplayRole).toString(), QStringLiteral("DL"));
        QCOMPARE(ReadBack(path_)[3].Code, std::string("DL"));
    }

    void editInJStakeModeRedrawsTheShownRow() {
        Run(cmd::JStakeEdit);
        View().SelectRow(1);
        ui_->dialogs.push_back(FillThenOk<PointDialog>(
            [](PointDialog& d) { d.findChild<QLineEdit*>("codeEdit")->setText("JJ"); }));
        Run(cmd::EditPoint);
        QCOMPARE(View().Model().PointAt(1)->Code, std::string("JJ"));
        QCOMPARE(View().Model().data(View().Model().index(1, 5), Qt::DisplayRole).toString(), QStringLiteral("JJ"));
        QCOMPARE(Working()[5].Code, std::string("JJ"));
    }

    void deleteAsksFirst_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("left");
        QTest::newRow("cancel") << false << 8;
        QTest::newRow("ok") << true << 6;
    }
    void deleteAsksFirst() {
        QFETCH(bool, ok);
        QFETCH(int, left);
        View().SelectRowsByGpsId({"G02_line", "G04_line"});
        ui_->answers = {ok};
        Run(cmd::DeletePoint);
        QVERIFY(!ui_->messages.empty());
        QCOMPARE(ui_->messages.back().text, QStringLiteral("确定删除所选的2个点（Z1、C1）？"));
        QVERIFY(ui_->messages.back().defaultNo);
        QCOMPARE(int(Working().size()), left);
        QCOMPARE(View().Model().rowCount(), left);
        QCOMPARE(int(ReadBack(path_).size()), left);
        if (ok) QCOMPARE(Names(Working()), (std::vector<std::string>{"J1", "A1", "F1", "J2", "F2", "J3"}));
    }

    void jStakeMoves_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("selected");
        QTest::newRow("up") << int(cmd::MoveUp) << 1 << "J2 J1 J3" << 0;
        QTest::newRow("down") << int(cmd::MoveDown) << 0 << "J2 J1 J3" << 1;
        QTest::newRow("top") << int(cmd::MoveTop) << 2 << "J3 J1 J2" << 0;
        QTest::newRow("bottom") << int(cmd::MoveBottom) << 0 << "J2 J3 J1" << 2;
        QTest::newRow("first up") << int(cmd::MoveUp) << 0 << "J1 J2 J3" << 0;
        QTest::newRow("last down") << int(cmd::MoveDown) << 2 << "J1 J2 J3" << 2;
    }
    void jStakeMoves() {
        QFETCH(int, command);
        QFETCH(int, row);
        QFETCH(QString, order);
        QFETCH(int, selected);
        Run(cmd::JStakeEdit);
        View().SelectRow(row);
        Run(command);
        QCOMPARE(QString::fromStdString(Join(ShownNames(View()))), order);
        QCOMPARE(View().SelectedRow(), selected);
        QCOMPARE(Names(JStakeList(Working())), ShownNames(View()));
    }

    void upAndDownLeaveDetailPointsInPlace() {
        Run(cmd::JStakeEdit);
        View().SelectRow(2);
        Run(cmd::MoveUp);
        QCOMPARE(Names(Working()), (std::vector<std::string>{"J1", "Z1", "A1", "C1", "F1", "J3", "F2", "J2"}));
    }

    void moveWithoutSelectionSays() {
        Run(cmd::JStakeEdit);
        View().clearSelection();
        Run(cmd::MoveUp);
        QVERIFY(ui_->Said(QStringLiteral("未选择数据")));
        QCOMPARE(ShownNames(View()), (std::vector<std::string>{"J1", "J2", "J3"}));
    }

    void appointJStakes() {
        View().SelectRowsByGpsId({"G05_line"});
        ui_->dialogs.push_back(FillThenOk<JStakeAppointDialog>([](JStakeAppointDialog& d) {
            d.findChild<QComboBox*>("startCombo")->setCurrentIndex(0);
            d.findChild<QComboBox*>("endCombo")->setCurrentIndex(2);
        }));
        Run(cmd::AppointJ);
        const DHPoint& p = Working()[4];
        QCOMPARE(p.StartJ, std::string("J1"));
        QCOMPARE(p.EndJ, std::string("J3"));
        QVERIFY(p.Mileage > 0);
        QCOMPARE(View().Model().data(View().Model().index(4, 17), Qt::DisplayRole).toString(), QStringLiteral("J1"));
        QCOMPARE(View().Model().data(View().Model().index(4, 18), Qt::DisplayRole).toString(), QStringLiteral("J3"));
        QCOMPARE(Names(Working())[4], std::string("F1"));  // not re-sorted
    }

    void appointFromThePlanByGpsId() {
        ui_->dialogs.push_back(FillThenOk<JStakeAppointDialog>([](JStakeAppointDialog& d) {
            d.findChild<QComboBox*>("endCombo")->setCurrentIndex(1);
        }));
        emit frame_->Plan().appointRequested({"G03_line", "G07_line"});
        QCOMPARE(Working()[2].EndJ, std::string("J2"));
        QCOMPARE(Working()[6].EndJ, std::string("J2"));
        QCOMPARE(Working()[3].EndJ, std::string(""));
    }

    // Both views propose the J stakes around the chosen points, in route
    // order (J1 Z1 A1 C1 F1 J2 F2 J3), whatever order they were chosen in.
    void appointProposesTheStakesAround_data() {
        QTest::addColumn<bool>("fromPlan");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("proposed");
        QTest::newRow("list: last segment") << false << QStringList{"F2"} << QStringList{"J2", "J3"};
        QTest::newRow("list: both segments") << false << QStringList{"F2", "Z1"} << QStringList{"J1", "J3"};
        QTest::newRow("plan: first segment") << true << QStringList{"C1", "A1"} << QStringList{"J1", "J2"};
        QTest::newRow("plan: last segment") << true << QStringList{"F2"} << QStringList{"J2", "J3"};
    }
    void appointProposesTheStakesAround() {
        QFETCH(bool, fromPlan);
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, proposed);
        std::vector<std::string> ids;
        std::vector<std::size_t> indices;
        for (const QString& name : chosen) {
            const std::vector<std::string> names = Names(Working());
            const auto at = std::find(names.begin(), names.end(), name.toStdString());
            QVERIFY(at != names.end());
            indices.push_back(static_cast<std::size_t>(at - names.begin()));
            ids.push_back(Working()[indices.back()].GPS_ID);
        }
        if (fromPlan) {
            Run(cmd::PlanView);
            frame_->Plan().Canvas().PickIndices(indices);
        } else {
            View().SelectRowsByGpsId(ids);
        }
        QStringList shown;
        ui_->dialogs.push_back([&shown](QDialog& d) {
            for (const char* combo : {"startCombo", "endCombo"})
                shown << d.findChild<QComboBox*>(QString::fromLatin1(combo))->currentText();
            return int(QDialog::Rejected);
        });
        Run(cmd::AppointJ);
        QCOMPARE(shown, proposed);
    }

    // With nothing chosen it says how to choose, in either view, and opens no dialog.
    void appointWithoutPointsSaysHow_data() {
        QTest::addColumn<bool>("fromPlan");
        QTest::newRow("list") << false;
        QTest::newRow("plan") << true;
    }
    void appointWithoutPointsSaysHow() {
        QFETCH(bool, fromPlan);
        View().clearSelection();
        if (fromPlan) {
            Run(cmd::PlanView);
            QCOMPARE(frame_->Plan().Canvas().PickedCount(), 0);
        }
        Run(cmd::AppointJ);
        QCOMPARE(ui_->Texts(), QStringList{AppointNeedsPointsText()});
    }

    void appointNeedsTheListView() {
        View().SelectRow(4);
        Run(cmd::PlanView);
        Run(cmd::AppointJ);  // no dialog: the list view is not shown
        QCOMPARE(ui_->unexpectedDialogs, 0);
    }

    // J2 picked in the plan view while only J stakes are drawn (its place
    // there is 1, in the list 5) is edited, stored and redrawn in both views.
    void planViewEditReachesTheDocumentByGpsId() {
        Run(cmd::JStakeEdit);
        Run(cmd::PlanView);
        frame_->resize(1000, 700);
        PlanView& plan = frame_->Plan();
        QVERIFY(QTest::qWaitForWindowExposed(&plan));
        plan.OnCenter();
        plan.Canvas().UpdateScreenPositions();
        QCOMPARE(plan.Canvas().Points()[1].NewPtName, std::string("J2"));
        const ScreenPoint j2 = plan.Canvas().ScreenPosition(1);
        QVERIFY(plan.Canvas().PickInRect({j2.x - 1, j2.y - 1, j2.x + 1, j2.y + 1}));
        ui_->dialogs.push_back(FillThenOk<PointDialog>([](PointDialog& d) {
            QCOMPARE(d.findChild<QLineEdit*>("nameEdit")->text(), QStringLiteral("J2"));
            d.findChild<QLineEdit*>("codeEdit")->setText("PJ");
        }));
        plan.OnEditPicked();
        QCOMPARE(Working()[5].Code, std::string("PJ"));
        QCOMPARE(ReadBack(path_)[5].Code, std::string("PJ"));
        QCOMPARE(plan.Canvas().Points()[1].Code, std::string("PJ"));
        QCOMPARE(View().Model().data(View().Model().index(1, 5), Qt::DisplayRole).toString(), QStringLiteral("PJ"));
    }

    void contextMenuOnlyWithASelection() {
        View().clearSelection();
        QVERIFY(!View().ContextMenu());
        View().SelectRow(1);
        std::unique_ptr<QMenu> menu = View().ContextMenu();
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("点编辑"));
        QStringList items;
        for (QAction* a : menu->actions()) items << (a->isSeparator() ? "-" : a->text());
        QCOMPARE(items, QStringList({"编辑", "添加", "删除", "指定J桩", "-", "复制"}));
        ui_->answers = {false};
        menu->actions()[2]->trigger();
        QCOMPARE(ui_->messages.back().text, QStringLiteral("确定删除点“Z1”？"));
    }

    // Ctrl+C copies the selected rows as a spreadsheet pastes them: a header
    // line, the columns shown in the order shown, the cells as the list shows
    // them; the hidden identity column stays out.
    void copiesTheSelectedRows() {
        QHeaderView& header = *View().horizontalHeader();
        const int was = header.visualIndex(3);
        header.moveSection(was, 0);  // lands beside the pinned 点名 and 序号
        // The window keeps the column order for the next start (the next test).
        const QScopeGuard putBack([&header, was] { header.moveSection(header.visualIndex(3), was); });
        View().SelectRow(1);
        View().selectionModel()->select(View().Model().index(4, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&View(), Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
        QCOMPARE(lines.size(), 4);  // header, two rows, the last line's end
        QCOMPARE(lines[3], QString());
        const auto cell = [this](int row, int column) {
            return View().Model().data(View().Model().index(row, column), Qt::DisplayRole).toString();
        };
        for (const auto& [line, row] : {std::pair{1, 1}, std::pair{2, 4}}) {
            const QStringList cells = lines[line].split('\t');
            QCOMPARE(cells.size(), PointListModel::kColumns - 1);
            QCOMPARE(cells.mid(0, 4), QStringList({cell(row, 0), QString::number(row + 1), cell(row, 3), cell(row, 1)}));
            QVERIFY(!cells.contains(QString::fromStdString(View().Model().PointAt(row)->GPS_ID)));
        }
        const QStringList headers = lines[0].split('\t');
        QCOMPARE(headers.mid(0, 3), QStringList({PointListModel::Header(0), PointListModel::Header(20),
                                                 PointListModel::Header(3)}));
        QVERIFY(!headers.contains(PointListModel::Header(PointListModel::kGpsIdColumn)));
        QCOMPARE(Names(Working())[1], lines[1].split('\t')[0].toStdString());
    }

    void keysInsertAndDelete() {
        View().SelectRow(1);
        ui_->dialogs.push_back(EnterPoint("K1"));
        QTest::keyClick(&View(), Qt::Key_Insert);
        QCOMPARE(Names(Working())[1], std::string("K1"));
        View().SelectRow(1);
        QTest::keyClick(&View(), Qt::Key_Delete);
        QCOMPARE(ui_->messages.back().text, QStringLiteral("确定删除点“K1”？"));
        QCOMPARE(Names(Working())[1], std::string("Z1"));
    }

    void planViewDeletes() {
        emit frame_->Plan().deleteRequested({"G01_line", "G08_line"}, QStringLiteral("确定删除？"));
        QCOMPARE(ui_->messages.back().text, QStringLiteral("确定删除所选的2个点（J1、J3）？"));
        QCOMPARE(Names(Working()), (std::vector<std::string>{"Z1", "A1", "C1", "F1", "J2", "F2"}));
        QCOMPARE(View().Model().rowCount(), 6);
        QCOMPARE(ReadBack(path_).size(), size_t(6));
    }

    // Names as people number them; an order for any two texts.
    void naturalOrder_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("numbers by value") << "J2" << "J10" << -1;
        QTest::newRow("numbers by value, inside") << "J2-7" << "J2-10" << -1;
        QTest::newRow("equal") << "Z1" << "Z1" << 0;
        QTest::newRow("leading zeros: by value, then still ordered") << "J01" << "J1" << -1;
        QTest::newRow("letters ignore case") << "a2" << "B1" << -1;
        QTest::newRow("case alone still ordered") << "J1" << "j1" << -1;
        QTest::newRow("empty first") << "" << "0" << -1;
        QTest::newRow("prefix first") << "J1" << "J1A" << -1;
        QTest::newRow("a number beyond 64 bits") << "P99999999999999999999" << "P100000000000000000000" << -1;
        QTest::newRow("Chinese by code") << "塔2" << "塔10" << -1;
    }
    void naturalOrder() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        const std::string x = a.toStdString(), y = b.toStdString();
        QCOMPARE(NaturalCompare(x, y), sign);
        QCOMPARE(NaturalCompare(y, x), -sign);
    }

    // Clicks on the headers sort the rows; the document's list and the file
    // keep route order, and each row's 序号 still names its route place.
    void headerClicksSortTheView_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sort");  // as the headers show it
        QTest::newRow("点名") << QList<int>{0} << "A1 C1 F1 F2 J1 J2 J3 Z1" << "0 0";
        QTest::newRow("点名 again reverses") << QList<int>{0, 0} << "Z1 J3 J2 J1 F2 F1 C1 A1" << "0 1";
        QTest::newRow("点名 a third time") << QList<int>{0, 0, 0} << "A1 C1 F1 F2 J1 J2 J3 Z1" << "0 0";
        QTest::newRow("点类型: kinds in order, ties in route order") << QList<int>{7} << "J1 J2 J3 Z1 A1 C1 F1 F2"
                                                                    << "7 0";
        QTest::newRow("点类型 reversed: ties still in route order") << QList<int>{7, 7} << "F2 F1 C1 A1 Z1 J1 J2 J3"
                                                                   << "7 1";
        QTest::newRow("北坐标x, as numbers") << QList<int>{2, 2} << "J3 F2 J2 F1 C1 A1 Z1 J1" << "2 1";
        QTest::newRow("序号 after a sort: route order") << QList<int>{0, 20} << "J1 Z1 A1 C1 F1 J2 F2 J3" << "20 0";
        QTest::newRow("序号 in route order reverses it") << QList<int>{20} << "J3 F2 J2 F1 C1 A1 Z1 J1" << "20 1";
    }
    void headerClicksSortTheView() {
        QFETCH(QList<int>, clicks);
        QFETCH(QString, shown);
        QFETCH(QString, sort);
        QVERIFY(QTest::qWaitForWindowExposed(frame_));
        const std::vector<std::string> route = Names(Working());
        for (int column : clicks) ClickHeader(column);
        QCOMPARE(QString::fromStdString(Join(ShownNames(View()))), shown);
        QCOMPARE(ShownSort(), sort);
        QCOMPARE(View().RouteOrderAction()->isChecked(), sort == "20 0");
        QVERIFY(OrderColumnNamesRoutePlaces());
        QCOMPARE(Names(Working()), route);
        QCOMPARE(Names(ReadBack(path_)), route);
        // 路线顺序 from the menus.
        View().RouteOrderAction()->trigger();
        QCOMPARE(ShownNames(View()), route);
        QCOMPARE(ShownSort(), QStringLiteral("20 0"));
        QVERIFY(View().RouteOrderAction()->isChecked());
    }

    void headerMenuSortsEitherWay() {
        std::unique_ptr<QMenu> menu = View().HeaderMenu(4);
        QStringList items;
        for (QAction* a : menu->actions()) items << (a->isSeparator() ? "-" : a->text());
        QCOMPARE(items, QStringList({"按“高程h”升序", "按“高程h”降序", "-", "路线顺序"}));
        menu->actions()[1]->trigger();
        QCOMPARE(QString::fromStdString(Join(ShownNames(View()))), QStringLiteral("J3 F2 J2 F1 C1 A1 Z1 J1"));
        QVERIFY(!View().RouteOrderAction()->isChecked());
        menu->actions()[3]->trigger();
        QCOMPARE(ShownNames(View()), Names(Working()));
    }

    // While sorted, every request names the point on the row the user
    // sees, and the rows stay sorted through edits, inserts and deletes.
    void selectionAndRequestsFollowTheSort() {
        QAbstractItemModelTester tester(&View().Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        View().SortByColumn(0, Qt::AscendingOrder);  // A1 C1 F1 F2 J1 J2 J3 Z1
        View().SelectRow(0);
        QCOMPARE(View().SelectedGpsIds(), std::vector<std::string>{"G03_line"});
        View().SelectRowsByGpsId({"G08_line", "G01_line"});
        QCOMPARE(View().SelectedRows(), (std::vector<int>{4, 6}));
        QCOMPARE(View().SelectedGpsIds(), (std::vector<std::string>{"G01_line", "G08_line"}));
        QCOMPARE(View().CopySelectedRows(), 2);
        const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
        QCOMPARE(lines[1].section('\t', 0, 1), QStringLiteral("J1\t1"));
        QCOMPARE(lines[2].section('\t', 0, 1), QStringLiteral("J3\t8"));

        // 编辑 on the row of F1, by the keys and by a double click on the pinned 点名.
        View().SelectRow(2);
        for (int way = 0; way < 2; ++way) {
            QString named;
            ui_->dialogs.push_back([&named](QDialog& d) {
                named = d.findChild<QLineEdit*>("nameEdit")->text();
                return int(QDialog::Rejected);
            });
            if (way == 0) {
                Run(cmd::EditPoint);
            } else {
                QTableView& pinned = View().FrozenView();
                const QRect cell = pinned.visualRect(View().Model().index(2, 0));
                // A click, then the second press as a double click, as a mouse sends them.
                QTest::mouseClick(pinned.viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(pinned.viewport(), Qt::LeftButton, {}, cell.center());
            }
            QCOMPARE(named, QStringLiteral("F1"));
        }

        // Renamed, A1 takes its new place by the sort; the selection goes with it.
        View().SelectRow(0);
        ui_->dialogs.push_back(FillThenOk<PointDialog>([](PointDialog& d) { d.findChild<QLineEdit*>("nameEdit")->setText("K1"); }));
        Run(cmd::EditPoint);
        QCOMPARE(QString::fromStdString(Join(ShownNames(View()))), QStringLiteral("C1 F1 F2 J1 J2 J3 K1 Z1"));
        QCOMPARE(View().SelectedGpsIds(), std::vector<std::string>{"G03_line"});
        QCOMPARE(Names(Working())[2], std::string("K1"));

        // Inserted before J2 in the route, shown where its name sorts, selected.
        ui_->dialogs.push_back(EnterPoint("B5"));
        View().InsertPointAt(4);  // J2's row
        QCOMPARE(Names(Working())[5], std::string("B5"));
        QCOMPARE(Names(Working())[6], std::string("J2"));
        QCOMPARE(QString::fromStdString(Join(ShownNames(View()))), QStringLiteral("B5 C1 F1 F2 J1 J2 J3 K1 Z1"));
        QCOMPARE(View().SelectedRow(), 0);
        QVERIFY(OrderColumnNamesRoutePlaces());

        // Deleted: the rows leave, the one that took their place is selected.
        View().SelectRowsByGpsId({"G04_line", "G07_line"});  // C1 and F2
        ui_->answers = {true};
        Run(cmd::DeletePoint);
        QCOMPARE(QString::fromStdString(Join(ShownNames(View()))), QStringLiteral("B5 F1 J1 J2 J3 K1 Z1"));
        QCOMPARE(Names(Working()), (std::vector<std::string>{"J1", "Z1", "K1", "F1", "B5", "J2", "J3"}));
        QCOMPARE(View().SelectedRow(), 1);
        QVERIFY(OrderColumnNamesRoutePlaces());

        // Undone, they come back to their sorted rows.
        frame_->Document().History().undo();
        QCOMPARE(QString::fromStdString(Join(ShownNames(View()))), QStringLiteral("B5 C1 F1 F2 J1 J2 J3 K1 Z1"));
        QVERIFY(OrderColumnNamesRoutePlaces());
        View().ShowRouteOrder();
        QCOMPARE(ShownNames(View()), Names(Working()));
    }

    // J/Z-stake editing moves stakes up and down the route: its rows stay
    // in route order and the headers do not sort them; back to all points,
    // the sort chosen is back.
    void stakeEditingKeepsRouteOrder() {
        QVERIFY(QTest::qWaitForWindowExposed(frame_));
        View().SortByColumn(0, Qt::DescendingOrder);
        Run(cmd::JStakeEdit);
        QCOMPARE(ShownNames(View()), (std::vector<std::string>{"J1", "J2", "J3"}));
        QCOMPARE(ShownSort(), QStringLiteral("20 0"));
        ClickHeader(0);
        QCOMPARE(ShownNames(View()), (std::vector<std::string>{"J1", "J2", "J3"}));
        QCOMPARE(ShownSort(), QStringLiteral("20 0"));
        View().SelectRow(0);
        Run(cmd::MoveDown);
        QCOMPARE(ShownNames(View()), (std::vector<std::string>{"J2", "J1", "J3"}));
        QCOMPARE(View().SelectedRow(), 1);
        Run(cmd::AllPoints);
        QCOMPARE(QString::fromStdString(Join(ShownNames(View()))), QStringLiteral("Z1 J3 J2 J1 F2 F1 C1 A1"));
        QCOMPARE(ShownSort(), QStringLiteral("0 1"));
        View().ShowRouteOrder();
    }

    // Scrolled right to the last column, the list still shows 点名 and 序号
    // at its left, drawn the same, while the columns beside them changed.
    void pinnedColumnsStayInSight() {
        frame_->showNormal();
        frame_->resize(700, 500);
        QVERIFY(QTest::qWaitForWindowExposed(frame_));
        View().SelectRow(2);
        QScrollBar& across = *View().horizontalScrollBar();
        across.setValue(0);
        QTableView& pinned = View().FrozenView();
        const int width = View().columnWidth(0) + View().columnWidth(PointListModel::kOrderColumn);
        QVERIFY(pinned.isVisible());
        QCOMPARE(pinned.geometry().left(), View().viewport()->geometry().left());
        QCOMPARE(pinned.width(), width);
        QCOMPARE(pinned.viewport()->height(), View().viewport()->height());
        const QImage before = View().grab().toImage();
        QVERIFY(across.maximum() > 0);
        across.setValue(across.maximum());
        const QImage after = View().grab().toImage();
        const QRect left(0, 0, pinned.geometry().right() + 1, pinned.geometry().bottom());
        const QRect beside(left.right() + 1, 0, 200, left.height());
        QCOMPARE(after.copy(left), before.copy(left));
        QVERIFY(after.copy(beside) != before.copy(beside));
        QCOMPARE(pinned.verticalScrollBar()->value(), View().verticalScrollBar()->value());

        // A row is scrolled to without losing the sideways place; a cell of
        // a column scrolled out comes back beside the pinned ones.
        const int end = across.value();
        View().scrollTo(View().Model().index(5, 0));
        QCOMPARE(across.value(), end);
        View().scrollTo(View().Model().index(5, 1));  // 原点名, next to them
        QVERIFY(across.value() < end);
        QCOMPARE(View().visualRect(View().Model().index(5, 1)).left(), width);
        across.setValue(0);
    }

    // The pinned columns stay first, in their order, after a drag of a
    // column and after any saved header state; the list opens in route
    // order whatever sort a saved state carries.
    void pinnedColumnsSurviveMovesAndSavedStates_data() {
        QTest::addColumn<int>("columns");  // of the table whose header state is saved; 0: a drag instead
        QTest::addColumn<int>("sortColumn");
        QTest::newRow("点名 dragged away") << 0 << -1;
        QTest::newRow("saved with 点名 moved and a sort") << 21 << 4;
        QTest::newRow("saved before 序号 was a column") << 20 << -1;
    }
    void pinnedColumnsSurviveMovesAndSavedStates() {
        QFETCH(int, columns);
        QFETCH(int, sortColumn);
        QHeaderView& header = *View().horizontalHeader();
        const QByteArray original = header.saveState();
        // The window keeps the column order for the next start (the next test).
        const QScopeGuard putBack([&header, original] { header.restoreState(original); });
        if (columns == 0) {
            header.moveSection(0, 6);
            header.moveSection(1, 0);
        } else {
            QStandardItemModel older(1, columns);
            QTableView saved;
            saved.setModel(&older);
            saved.horizontalHeader()->setSectionsMovable(true);
            saved.horizontalHeader()->moveSection(0, 7);
            saved.setColumnHidden(PointListModel::kGpsIdColumn, true);
            saved.horizontalHeader()->setSortIndicatorShown(false);
            saved.horizontalHeader()->setSectionsClickable(false);
            if (sortColumn >= 0) saved.horizontalHeader()->setSortIndicator(sortColumn, Qt::DescendingOrder);
            QVERIFY(header.restoreState(saved.horizontalHeader()->saveState()));
        }
        QCOMPARE(header.visualIndex(0), 0);
        QCOMPARE(header.visualIndex(PointListModel::kOrderColumn), 1);
        QVERIFY(header.isSortIndicatorShown());
        QVERIFY(header.sectionsClickable());
        QCOMPARE(ShownSort(), QStringLiteral("20 0"));
        QCOMPARE(ShownNames(View()), Names(Working()));
        QVERIFY(View().isColumnHidden(PointListModel::kGpsIdColumn));
        QCOMPARE(View().FrozenView().width(), View().columnWidth(0) + View().columnWidth(PointListModel::kOrderColumn));
    }
};

QTEST_MAIN(PointTableViewTest)
#include "point_table_view_test.moc"
