#include "app/user_guide.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include "app/guide_window.h"

namespace linvara::gui {

QString UserGuidePath(const QString& applicationDir) {
    const QDir bin(applicationDir);
    QStringList candidates;
    for (const char* folder : {"../share/doc/linvara", "doc"})
        for (const char* name : {"user-guide.html", "user-guide.md"})
            candidates << bin.filePath(QStringLiteral("%1/%2").arg(QLatin1String(folder), QLatin1String(name)));
#ifdef LINVARA_SOURCE_DIR
    candidates << QStringLiteral(LINVARA_SOURCE_DIR "/docs/用户手册.md");
#endif
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isFile()) return QFileInfo(candidate).absoluteFilePath();
    return QString();
}

QAction* NewUserGuideAction(QWidget* parent, UiServices& ui) {
    auto* action = new QAction(QStringLiteral("用户手册(&M)"), parent);
    action->setObjectName(QStringLiteral("userGuideAction"));
    action->setStatusTip(QStringLiteral("打开用户手册"));
    action->setShortcut(QKeySequence(Qt::Key_F1));
    QObject::connect(action, &QAction::triggered, action, [parent, &ui, window = QPointer<GuideWindow>()]() mutable {
        if (!window) {
            window = new GuideWindow(ui, parent);
            // Without a window to belong to, it goes when closed.
            if (!parent) window->setAttribute(Qt::WA_DeleteOnClose);
            window->Load(UserGuidePath(QApplication::applicationDirPath()));
        }
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
    });
    return action;
}

}  // namespace linvara::gui
