#pragma once
#include <QDockWidget>
#include <QSet>
#include <QString>
#include <string>

#include "check/finding.h"
#include "check/stored_values.h"
#include "model/dh_point_list.h"

class QComboBox;
class QLabel;
class QTimer;
class QTreeView;

namespace linvara::gui {

class FindingsModel;
class LongWork;
class ProjectDocument;

// The findings of the project check over the document's current list and the
// project's tower-base rows: errors first, then warnings, grouped by rule
// with their counts (errors open, warnings closed), filtered by severity
// and sortable within each rule. It follows the document while it is shown:
// a burst of edits is checked once, when it ends, against the rows of the
// file read by the last full check, so an edit costs a walk of the list in
// memory and no read of the file. Double-clicking a finding about a point of
// the list asks for that point to be shown.
class CheckPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit CheckPanel(const ProjectDocument& document, QWidget* parent = nullptr);

    // Where a check runs when it may take long; without one it runs here.
    void SetLongWork(LongWork* longWork) { longWork_ = longWork; }
    // Checks again now, the file's rows read again, whether shown or not.
    // False when 取消 stopped it: the findings are those of the check before.
    bool Refresh();
    // Whether a check after a change of the list is still to come.
    bool RecheckPending() const;
    const check::Findings& Findings() const { return findings_; }
    QTreeView& Tree() const { return *tree_; }
    const FindingsModel& Model() const { return *model_; }
    QComboBox& Filter() const { return *filter_; }
    QString Summary() const;

signals:
    void pointRequested(const std::string& gpsId);
    // A finding about a tower-base centre stake: the stake of that name.
    void stakeRequested(const QString& name);

private:
    // A hidden panel waits until it is shown; `reread` when the list was
    // replaced (opened, reloaded, reset), so the file's rows may differ.
    void ScheduleRecheck(bool reread);
    bool Check(bool reread);
    void ApplyFilter();
    void Fill();
    // Opens the rule rows after a refill as the user left them; a rule not
    // opened or closed yet is open when it holds errors.
    void OpenRules();
    void FitColumns();

    const ProjectDocument& document_;
    LongWork* longWork_ = nullptr;
    check::Findings findings_;
    // The file's part of the check (tower-base rows, values as stored), as
    // the last full check read it.
    SectionPointList towerBase_;
    check::StoredValueTroubles stored_;
    bool rereadPending_ = true;
    FindingsModel* model_;
    QTreeView* tree_;
    QComboBox* filter_;
    QLabel* summary_;
    QTimer* recheck_;
    QSet<QString> openedRules_, closedRules_;  // kept across refreshes
};

}  // namespace linvara::gui
