#include "dialogs/merge_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "common/dialog_widgets.h"
#include "common/file_filter.h"
#include "common/long_work.h"
#include "common/workspace.h"
#include "common/native_path.h"
#include "common/ui_services.h"
#include "text/output_guard.h"

namespace linvara::gui {

MergeDialog::MergeDialog(UiServices& ui, QWidget* parent)
    : QDialog(parent),
      ui_(ui),
      folderEdit_(ReadOnlyEdit("folderEdit")),
      targetEdit_(ReadOnlyEdit("targetEdit")),
      files_(new QTableWidget(0, 1)),
      progress_(new QProgressBar) {
    setWindowTitle(QStringLiteral("数据合并"));
    files_->setObjectName("fileList");
    files_->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("文件名")));
    files_->setColumnWidth(0, 400);
    files_->horizontalHeader()->setStretchLastSection(true);
    files_->verticalHeader()->hide();
    files_->verticalHeader()->setDefaultSectionSize(30);
    files_->setSelectionBehavior(QAbstractItemView::SelectRows);
    files_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    progress_->setObjectName("progressBar");
    progress_->setValue(0);
    QPushButton* folder = Button("打开文件夹", "folderButton");
    QPushButton* target = Button("保存文件名:", "targetButton");
    QPushButton* merge = Button("合并", "mergeButton");
    connect(folder, &QPushButton::clicked, this, &MergeDialog::OnChooseFolder);
    connect(target, &QPushButton::clicked, this, &MergeDialog::OnChooseTarget);
    connect(merge, &QPushButton::clicked, this, &MergeDialog::OnMerge);
    auto* grid = new QGridLayout(this);
    grid->addWidget(folder, 0, 0);
    grid->addWidget(folderEdit_, 0, 1);
    grid->addWidget(files_, 1, 0, 1, 2);
    grid->addWidget(target, 2, 0);
    grid->addWidget(targetEdit_, 2, 1);
    grid->addWidget(progress_, 3, 0, 1, 2);
    grid->addWidget(merge, 4, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    resize(560, 460);
}

namespace {

QDir FolderOf(const std::string& folder) { return QDir(QDir::fromNativeSeparators(QString::fromStdString(folder))); }

}  // namespace

QString MergeDialog::SourceAt(const std::string& path) const {
    const QDir folder = FolderOf(folder_);
    for (const MergeSource& s : sources_)
        if (text::IsSameExistingFile(path, CorePath(folder.filePath(QString::fromStdString(s.fileName)))))
            return QString::fromStdString(s.fileName);
    return {};
}

QString MergeDialog::ProposedTarget() const {
    if (folder_.empty()) return workspace::SuggestedPath(QStringLiteral("merge-target"), {}, {});
    QDir folder = FolderOf(folder_);
    const QString name =
        folder.dirName().isEmpty() ? QStringLiteral("合并.PD") : folder.dirName() + QStringLiteral("_合并.PD");
    if (folder.cdUp()) return folder.filePath(name);
    // A drive's or the file system's root has no parent: the last merge's folder.
    return workspace::SuggestedPath(QStringLiteral("merge-target"), {}, name);
}

void MergeDialog::RefuseSourceAsTarget(const QString& source) {
    ui_.Warning(QStringLiteral("“%1”是要合并的工程之一，不能用来保存合并结果。请另选文件名或文件夹。").arg(source));
}

void MergeDialog::OnChooseFolder() {
    const QString chosen =
        ui_.GetExistingDirectory(QStringLiteral("请选择文件夹"), workspace::LastFolder(QStringLiteral("merge-folder")));
    if (chosen.isEmpty()) return;
    workspace::RememberFolder(QStringLiteral("merge-folder"), chosen);
    folder_ = CorePath(chosen);
    folderEdit_->setText(QDir::toNativeSeparators(chosen));
    sources_ = ListProjectFiles(folder_);
    files_->setRowCount(0);
    files_->setRowCount(static_cast<int>(sources_.size()));
    for (size_t i = 0; i < sources_.size(); ++i) {
        auto* item = new QTableWidgetItem(QString::fromStdString(sources_[i].fileName));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        files_->setItem(static_cast<int>(i), 0, item);
    }
    // A target chosen before may be one of this folder's projects.
    if (const QString source = SourceAt(target_); !source.isEmpty()) {
        target_.clear();
        targetEdit_->clear();
        RefuseSourceAsTarget(source);
    }
}

void MergeDialog::OnChooseTarget() {
    QString chosen = ui_.GetSaveFileName(QStringLiteral("保存合并数据文件"), QtFileFilter("Fieldora数据文件(*.PD)|*.PD|"),
                                         QStringLiteral("PD"), ProposedTarget());
    if (chosen.isEmpty()) return;
    if (QFileInfo(chosen).suffix().compare(QStringLiteral("PD"), Qt::CaseInsensitive) != 0)
        chosen += QStringLiteral(".PD");
    if (const QString source = SourceAt(CorePath(chosen)); !source.isEmpty()) {
        RefuseSourceAsTarget(source);
        return;
    }
    workspace::RememberFolder(QStringLiteral("merge-target"), chosen);
    // The save dialog asked before an existing file was chosen: it is replaced, not added to.
    replace_ = QFileInfo::exists(chosen);
    target_ = CorePath(chosen);
    targetEdit_->setText(chosen);
}

std::vector<MergeSource> MergeDialog::CheckedSources() const {
    std::vector<MergeSource> sources = sources_;
    for (size_t i = 0; i < sources.size(); ++i) {
        const QTableWidgetItem* item = files_->item(static_cast<int>(i), 0);
        sources[i].checked = item && item->checkState() == Qt::Checked;
    }
    return sources;
}

void MergeDialog::OnMerge() {
    RunReporter reporter(ui_);
    // Told from the merge's thread: the bar follows on this one.
    std::atomic<long long> done{0}, total{1};
    reporter.onProgress = [&done, &total](long long d, long long t) {
        total = std::max(t, 1LL);
        done = d;
    };
    QTimer follow;
    connect(&follow, &QTimer::timeout, this, [&] {
        progress_->setRange(0, static_cast<int>(total.load()));
        progress_->setValue(static_cast<int>(done.load()));
    });
    follow.start(100);
    reporter.Begin(QStringLiteral("数据合并"));
    progress_->setValue(0);
    MergeResult result = MergeResult::TargetFailed;
    const std::vector<MergeSource> sources = CheckedSources();
    const MergeTarget mode = replace_ ? MergeTarget::Replace : MergeTarget::Append;
    RunLongWork(this, QStringLiteral("数据合并"), [&] {
        result = MergeProjects(folder_, sources, target_, reporter, mode);
        return result == MergeResult::Done;
    });
    follow.stop();
    progress_->setRange(0, static_cast<int>(total.load()));
    progress_->setValue(static_cast<int>(done.load()));
    // Replaced once: merging again adds to what this merge wrote.
    if (result == MergeResult::Done || result == MergeResult::Incomplete) replace_ = false;
    const bool written = result == MergeResult::Done || result == MergeResult::Incomplete;
    const RunOutcome outcome = reporter.Finish(written ? QString::fromStdString(target_) : QString());
    if (onRunFinished)
        onRunFinished(outcome);
    else
        ShowOutcomeAsBoxes(ui_, outcome);
}

}  // namespace linvara::gui
