#pragma once
#include <QDialog>
#include <QString>
#include <string>
#include <vector>

#include "model/dh_point_list.h"

class QComboBox;

namespace linvara::gui {

class UiServices;

// A segment of the route as positions in its J-stake list (JStakeList).
struct JStakeSegment {
    int start = -1;
    int end = -1;
};

// The segment 指定J桩 proposes for the points `gpsIds` of `route` (in route
// order): from the last J stake before the first of them to the first J
// stake after the last of them, so the points lie within it. Points before
// the first J stake or after the last take the segment at that end of the
// route; J stakes among `gpsIds` are not counted. {-1, -1} without J stakes.
JStakeSegment SegmentAround(const DHPointList& route, const std::vector<std::string>& gpsIds);

// What 指定J桩 says when no point is chosen: how to choose them in either view.
QString AppointNeedsPointsText();

// Chooses the start and end J stake of a segment ("指定J桩").
class JStakeAppointDialog : public QDialog {
    Q_OBJECT
public:
    JStakeAppointDialog(DHPointList jStakes, UiServices& ui, QWidget* parent = nullptr);

    // Opens proposing the first two stakes; this proposes the segment around
    // the points `gpsIds` of `route`, whose J stakes are the dialog's.
    void ProposeAround(const DHPointList& route, const std::vector<std::string>& gpsIds);
    // Preselects the entry with exactly this text (else the first entry).
    void SetStartName(const std::string& name);
    void SetEndName(const std::string& name);

    // After OK: the chosen stakes and their names.
    const DHPoint& StartStake() const { return start_; }
    const DHPoint& EndStake() const { return end_; }
    const std::string& StartName() const { return startName_; }
    const std::string& EndName() const { return endName_; }

    // The OK button: refuses the same entry twice, else closes with OK.
    void OnOk();

private:
    DHPointList jStakes_;
    UiServices& ui_;
    QComboBox* startCombo_;
    QComboBox* endCombo_;
    DHPoint start_, end_;
    std::string startName_, endName_;
};

}  // namespace linvara::gui
