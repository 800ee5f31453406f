// A dialog opens wide enough for the prompts of its text boxes: a placeholder such as "رقم
// عملية التحويل المرجعي (اختياري)" shows whole instead of ending in "…". Wherever a box is still
// too narrow for its prompt (a narrow screen, a box in a row), the whole prompt is its tooltip.
#pragma once

class QApplication;
class QLineEdit;
class QWidget;

namespace prompt_fit {

// The width at which the box shows its placeholder whole.
int placeholderWidth(const QLineEdit *box);
// Before a dialog is shown: widens it for the placeholders of its boxes, to most of the screen.
void widenForPrompts(QWidget *dialog);
// Once it is shown: a box whose placeholder is still cut keeps it whole as its tooltip.
void tipCutPrompts(QWidget *dialog);

// Watches every line box of the application from now on: one whose prompt is cut at its width
// shows the whole prompt as its tooltip, and drops it again once the prompt fits.
void install(QApplication &app);

}  // namespace prompt_fit
