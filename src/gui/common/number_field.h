#pragma once
#include <QString>

class QLineEdit;

namespace linvara::gui {

class UiServices;

// Numbers in edit fields, independent of the user's locale: shown in
// general notation with up to 15 significant digits, read back whole.
QString NumberText(double value);
// The name the user reads beside the field: the text of the label whose
// buddy it is (QFormLayout makes them so), else its accessible name; without
// the mnemonic "&" and a trailing colon. Empty when the field has neither.
QString FieldLabel(const QLineEdit& field);
// Reads the field; when it is not a number, says so naming the field
// ("请在“起始里程”中输入一个数字。"), puts the focus into the field and
// returns false.
bool ReadNumberField(QLineEdit& field, UiServices& ui, double& value);

}  // namespace linvara::gui
