#include "common/number_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include "common/ui_services.h"
#include "text/format.h"

namespace linvara::gui {
namespace {

// "起始里程(&M)：" -> "起始里程", "偏&距:" -> "偏距"; "&&" stays one "&".
QString WithoutMnemonicAndColon(const QString& text) {
    static const QRegularExpression kBracketedKey(QStringLiteral("\\(&\\w\\)"));
    const QString bare = QString(text).remove(kBracketedKey);
    QString plain;
    for (qsizetype i = 0; i < bare.size(); ++i) {
        if (bare[i] == QLatin1Char('&') && i + 1 < bare.size()) ++i;
        plain += bare[i];
    }
    plain = plain.trimmed();
    while (plain.endsWith(QLatin1Char(':')) || plain.endsWith(QChar(0xFF1A)))  // ':' or '：'
        plain.chop(1);
    return plain.trimmed();
}

}  // namespace

QString NumberText(double value) { return QString::fromStdString(text::Format("%.15g", value)); }

QString FieldLabel(const QLineEdit& field) {
    for (const QLabel* label : field.window()->findChildren<QLabel*>())
        if (label->buddy() == &field) return WithoutMnemonicAndColon(label->text());
    return WithoutMnemonicAndColon(field.accessibleName());
}

bool ReadNumberField(QLineEdit& field, UiServices& ui, double& value) {
    if (text::ParseDouble(field.text().toStdString(), value)) return true;
    const QString label = FieldLabel(field);
    ui.Info(label.isEmpty() ? QStringLiteral("请输入一个数字。")
                            : QStringLiteral("请在“%1”中输入一个数字。").arg(label));
    field.setFocus();
    field.selectAll();
    return false;
}

}  // namespace linvara::gui
