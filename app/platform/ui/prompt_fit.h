// A dialog opens wide enough for the prompts of its text boxes: a placeholder such as "رقم
// عملية التحويل المرجعي (اختياري)" shows whole instead of ending in "…". Where the screen is too
// narrow for that, the box keeps the whole prompt as its tooltip.
#pragma once

class QLineEdit;
class QWidget;

namespace prompt_fit {

// The width at which the box shows its placeholder whole.
int placeholderWidth(const QLineEdit *box);
// Before a dialog is shown: widens it for the placeholders of its boxes, to most of the screen.
void widenForPrompts(QWidget *dialog);
// Once it is shown: a box whose placeholder is still cut keeps it whole as its tooltip.
void tipCutPrompts(QWidget *dialog);

}  // namespace prompt_fit
