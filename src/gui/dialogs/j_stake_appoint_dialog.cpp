#include "dialogs/j_stake_appoint_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "common/ui_services.h"

namespace linvara::gui {
namespace {

void Preselect(QComboBox* combo, const std::string& name) {
    const int at = combo->findText(QString::fromStdString(name), Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(at >= 0 ? at : (combo->count() > 0 ? 0 : -1));
}

void SelectIndex(QComboBox* combo, int index) {
    if (index >= 0 && index < combo->count()) combo->setCurrentIndex(index);
}

}  // namespace

JStakeSegment SegmentAround(const DHPointList& route, const std::vector<std::string>& gpsIds) {
    const std::unordered_set<std::string_view> chosen(gpsIds.begin(), gpsIds.end());
    // For the first and last chosen point, how many J stakes precede it.
    int stakes = 0, first = -1, last = -1;
    for (const DHPoint& p : route) {
        if (p.DHType == JStake) {
            ++stakes;
        } else if (chosen.count(p.GPS_ID) != 0) {
            if (first < 0) first = stakes;
            last = stakes;
        }
    }
    if (stakes == 0) return {};
    if (first < 0) return {0, std::min(1, stakes - 1)};
    JStakeSegment segment{std::max(first - 1, 0), std::min(last, stakes - 1)};
    // Beyond an end of the route: the segment at that end.
    if (segment.end <= segment.start) {
        if (segment.start + 1 < stakes)
            segment.end = segment.start + 1;
        else
            segment.start = std::max(segment.end - 1, 0);
    }
    return segment;
}

QString AppointNeedsPointsText() {
    return QStringLiteral("请先选择要指定J桩的点，再点击“指定J桩”：表格界面中点选行（按住Ctrl可多选）；"
                          "图形界面中用“选点”工具点选一个点，或拖出方框选多个点。");
}

JStakeAppointDialog::JStakeAppointDialog(DHPointList jStakes, UiServices& ui, QWidget* parent)
    : QDialog(parent), jStakes_(std::move(jStakes)), ui_(ui), startCombo_(new QComboBox), endCombo_(new QComboBox) {
    setWindowTitle(QStringLiteral("指定J桩"));
    startCombo_->setObjectName("startCombo");
    endCombo_->setObjectName("endCombo");
    // Entries are positions: two stakes of the same name stay two entries.
    for (const DHPoint& stake : jStakes_) {
        startCombo_->addItem(QString::fromStdString(stake.NewPtName));
        endCombo_->addItem(QString::fromStdString(stake.NewPtName));
    }
    auto* group = new QGroupBox(QStringLiteral("指定J桩"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("起点："), startCombo_);
    form->addRow(QStringLiteral("终点："), endCombo_);
    startCombo_->setMinimumWidth(160);
    // A segment, never one stake twice, is what OK accepts.
    SelectIndex(endCombo_, 1);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setObjectName("okButton");
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)->setObjectName("cancelButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &JStakeAppointDialog::OnOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

void JStakeAppointDialog::ProposeAround(const DHPointList& route, const std::vector<std::string>& gpsIds) {
    const JStakeSegment segment = SegmentAround(route, gpsIds);
    SelectIndex(startCombo_, segment.start);
    SelectIndex(endCombo_, segment.end);
}

void JStakeAppointDialog::SetStartName(const std::string& name) { Preselect(startCombo_, name); }
void JStakeAppointDialog::SetEndName(const std::string& name) { Preselect(endCombo_, name); }

void JStakeAppointDialog::OnOk() {
    const int s = startCombo_->currentIndex();
    const int e = endCombo_->currentIndex();
    if (s == e || s < 0 || e < 0) {
        ui_.Info(QStringLiteral("起点J桩和终点J桩不能为同一J桩，请检查！"));
        return;
    }
    start_ = jStakes_[static_cast<size_t>(s)];
    end_ = jStakes_[static_cast<size_t>(e)];
    startName_ = startCombo_->currentText().toStdString();
    endName_ = endCombo_->currentText().toStdString();
    accept();
}

}  // namespace linvara::gui
