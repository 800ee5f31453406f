/*
 * Makes the ready-styled widgets the community screens are put together from, and holds two hooks
 * through which other code supplies the teacher page and the bell. Builders whose content the
 * caller adds set up the layout themselves, and two of them hand it back through an out parameter.
 * Each hook is a function-local static returned by reference, so the whole program shares one
 * callable, which starts empty.
 */
#include "community_screens/community_widgets.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/icons.h"
#include "platform/ui/sheet_frame.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/wrapping_label.h"
#include "services/community_role.h"

namespace community_ui {

QFrame *card(QWidget *parent, const QString &objectName) {
  auto *frame = new CardFrame(parent, 16);
  frame->setObjectName(objectName.isEmpty() ? QStringLiteral("communityCard") : objectName);
  frame->setBorder([](const ThemeColors &c) { return c.cardBorder; });
  auto *column = new QVBoxLayout(frame);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(8);
  return frame;
}

SheetFrame *sheetPanel(const QString &title, QVBoxLayout **column) {
  auto *panel = new SheetFrame(title);
  panel->setMinimumWidth(520);
  panel->column()->setContentsMargins(20, 10, 20, 18);
  panel->column()->setSpacing(10);
  *column = panel->column();
  return panel;
}

QWidget *scrollingColumn(QWidget *parent, QVBoxLayout **column) {
  auto *scroll = new QScrollArea(parent);
  // The body is stretched to fill the viewport; the top alignment below keeps a few short items
  // together instead of spreading them over that height.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto *body = new QWidget(scroll);
  *column = new QVBoxLayout(body);
  (*column)->setAlignment(Qt::AlignTop);
  // The body already has its layout at this point; QScrollArea does not show a widget whose layout
  // is added after this call.
  scroll->setWidget(body);
  return scroll;
}

QLabel *wrappedText(const QString &text, QWidget *parent, TextRole role) { return textLabel(text, role, parent, true); }

QLabel *caption(const QString &text, QWidget *parent) {
  QLabel *label = captionLabel(text, parent, true, CaptionRole::small);
  // Captions carry text typed by users, such as a block reason, so "<b>" has to appear as typed
  // and not as formatting.
  label->setTextFormat(Qt::PlainText);
  return label;
}

QPushButton *filledButton(const QString &text, QWidget *parent, bool danger) {
  auto *button = new QPushButton(text, parent);
  button->setCursor(Qt::PointingHandCursor);
  // The colour comes from the theme in force when the button is made.
  const ThemeColors c = AppTheme::current();
  applyAccentLook(button, danger ? c.danger : c.brand, AccentLook::filled, {}, 10, AccentPadding::roomy);
  return button;
}

QString roleLabel(const QString &role) {
  switch (community_role::fromStored(role)) {
    case CommunityRole::teacher:
      return QStringLiteral(u"معلم");
    case CommunityRole::parent:
      return QStringLiteral(u"ولي أمر");
    case CommunityRole::student:
      break;
  }
  return QStringLiteral(u"طالب");
}

std::function<void(QWidget *, const QString &)> &teacherPageOpener() {
  static std::function<void(QWidget *, const QString &)> opener;
  return opener;
}

std::function<QWidget *(QWidget *)> &notificationBellMaker() {
  static std::function<QWidget *(QWidget *)> maker;
  return maker;
}

void openTeacherPage(QWidget *from, const QString &teacherName) {
  // With no opener set the request is ignored; calling an empty std::function would throw.
  if (teacherPageOpener()) teacherPageOpener()(from, teacherName);
}
}  // namespace community_ui
