/*
 * Provides the row of quick actions under a group and the sheet with its further tools. The row
 * reports through callbacks, while the sheet is awaited and returns the chosen tool, which the
 * caller then carries out. The sheet's entries come from one table, so its order, texts and
 * colours are changed there. In both places, whatever needs students is disabled for an empty
 * group, judged once while building, so a row must be rebuilt after the first student is added or
 * the last one removed.
 */
#include "teacher_groups_screens/group_tools_menu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/bidi_text.h"
#include "platform/ui/chevron_label.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/icons.h"
#include "platform/ui/sheet_frame.h"
#include "platform/ui/styled_label.h"

namespace {

// Makes one button of the actions row. The cursor follows the enabled state, so a disabled button
// does not invite a click.
QPushButton *actionButton(const QString &objectName, const QString &label, const QString &icon, const QColor &accent,
                          AccentLook look, bool enabled, std::function<void()> onTap, QWidget *parent) {
  auto *button = new QPushButton(label, parent);
  button->setObjectName(objectName);
  button->setEnabled(enabled);
  button->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  button->setMinimumHeight(40);
  applyAccentLook(button, accent, look, icon);
  QObject::connect(button, &QPushButton::clicked, button, [onTap = std::move(onTap)] {
    // An empty callback is allowed here: the click then does nothing instead of throwing.
    if (onTap) onTap();
  });
  return button;
}

// One entry of the tools sheet. It holds only plain values and pointers to string literals, which
// lets the whole table be constexpr. The initialisers go by position, so a new field has to be
// added to each entry.
struct ToolTile {
  GroupTool tool;
  const char *objectName;
  const char16_t *title;
  const char16_t *subtitle;
  const char *icon;
  QRgb accent;
  bool needsStudents;
};

// A tile of the sheet: its icon in a tinted square, the title over a one-line subtitle and an
// arrow; a disabled one is grey and does nothing.
QPushButton *toolTile(const ToolTile &tile, bool enabled, QWidget *parent) {
  const ThemeColors colors = AppTheme::current();
  // No accent of its own (0): the theme's primary colour, which reads in both modes.
  const QColor own = tile.accent ? QColor(tile.accent) : colors.primary;
  // Icon and tinted square share this colour, so a disabled tile turns grey in both.
  const QColor accent = enabled ? own : colors.onSurfaceVariant;
  auto *button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(tile.objectName));
  button->setEnabled(enabled);
  button->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  applyAccentLook(button, colors.outlineVariant, AccentLook::neutral, {}, 14);
  auto *row = new QHBoxLayout(button);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(12);
  auto *iconTile = new CardFrame(button, 10);
  // The square is filled with the accent at 14% opacity, so the icon in the full accent stands out
  // on it.
  iconTile->setFill(CardFrame::fixed(accent, 0.14));
  iconTile->setFixedSize(40, 40);
  auto *iconLine = new QHBoxLayout(iconTile);
  iconLine->setContentsMargins(0, 0, 0, 0);
  auto *icon = new QLabel(iconTile);
  icon->setAlignment(Qt::AlignCenter);
  icon->setPixmap(Icons::pixmap(QString::fromLatin1(tile.icon), accent, 22, button->devicePixelRatioF()));
  iconLine->addWidget(icon);
  row->addWidget(iconTile);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(1);
  auto *title = styledLabel(QString::fromUtf16(tile.title), 14, QFont::Bold,
                            enabled ? colors.onSurface : colors.onSurfaceVariant, button);
  title->setObjectName(QStringLiteral("toolTitle"));
  texts->addWidget(title);
  auto *subtitle = captionLabel(QString::fromUtf16(tile.subtitle), button, false, CaptionRole::small);
  texts->addWidget(subtitle);
  row->addLayout(texts, 1);
  auto *arrow = new ChevronLabel(button);
  row->addWidget(arrow);
  // The labels lie on top of the button; letting mouse events pass through them makes a click on
  // the text or icon count as a click on the tile.
  for (QLabel *label : {icon, title, subtitle}) label->setAttribute(Qt::WA_TransparentForMouseEvents);
  // QPushButton works out its size from its own text and icon, and here it has neither. Without
  // this minimum the tile could be squeezed below the height of the row placed inside it.
  button->setMinimumHeight(row->sizeHint().height());
  return button;
}

// The sheet shows the tiles in this order. Only the certificates need students; the other three
// tools stay open for an empty group.
constexpr ToolTile kTiles[] = {
    {GroupTool::certificates, "toolCertificates", u"شهادات الأوائل ولوحة الشرف",
     u"إصدار شهادات تفوق فردية وجماعية PDF للمجموعة", "workspace_premium", ThemeAccents::gold, true},
    {GroupTool::studentCards, "toolStudentCards", u"كروت الطلاب QR والجدول الأسبوعي",
     u"طباعة كروت تعريف الطلاب وجدول حصص المجموعة", "badge", ThemeAccents::deepTeal, false},
    {GroupTool::messageCentre, "toolMessageCentre", u"مركز رسائل واتساب للمجموعة",
     u"إرسال تنبيهات الغياب والواجبات لأولياء الأمور", "forum", ThemeAccents::emerald, false},
    {GroupTool::editGroup, "toolEditGroup", u"تعديل بيانات أو حذف المجموعة", u"تغيير اسم المجموعة أو الصف أو المواعيد",
     "edit", 0, false},
};

// The sheet's content, built before the coroutine waits on it.
SheetFrame *toolsSheet(const TeacherGroup &group) {
  auto *frame = new SheetFrame(bidi::rightToLeftLine(QStringLiteral(u"أدوات المجموعة: ") + group.name));
  frame->setObjectName(QStringLiteral("groupToolsSheet"));
  const bool hasStudents = !group.students.isEmpty();
  for (const ToolTile &tile : kTiles) {
    // For a group without students, certificates give false || false and are disabled, while
    // editing gives false || true and stays enabled.
    QPushButton *button = toolTile(tile, hasStudents || !tile.needsStudents, frame);
    // The tool is copied into the handler and becomes the sheet's result. Its type must match the
    // GroupTool that showToolsSheet waits for.
    QObject::connect(button, &QPushButton::clicked, button,
                     [button, tool = tile.tool] { BottomSheet::finish<GroupTool>(button, tool); });
    frame->column()->addWidget(button);
  }
  return frame;
}

}  // namespace

namespace group_tools_menu {

// Adding students and opening the tools are possible at any time; recording grades and drawing a
// random student wait until there is somebody in the group.
QWidget *buildActionsRow(const TeacherGroup &group, const GroupActionsRowCallbacks &callbacks, QWidget *parent) {
  const bool hasStudents = !group.students.isEmpty();
  auto *row = new QWidget(parent);
  row->setObjectName(QStringLiteral("groupActionsRow"));
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(
      actionButton(QStringLiteral("actionAddStudents"), QStringLiteral(u"إضافة طلاب"), QStringLiteral("add_circle"),
                   QColor(ThemeAccents::emerald), AccentLook::filled, true, callbacks.addStudents, row),
      1);
  layout->addWidget(
      actionButton(QStringLiteral("actionAddGrade"), QStringLiteral(u"رصد درجات"), QStringLiteral("school"),
                   QColor(ThemeAccents::brightIndigo), AccentLook::tinted, hasStudents, callbacks.addGrade, row),
      1);
  layout->addWidget(
      actionButton(QStringLiteral("actionRandomStudent"), QStringLiteral(u"عشوائي"), QStringLiteral("shuffle"),
                   QColor(ThemeAccents::violet), AccentLook::tinted, hasStudents, callbacks.pickRandomStudent, row),
      1);
  // No stretch here, unlike the three buttons before it: they share the spare width equally and
  // this one keeps to its own size.
  layout->addWidget(actionButton(QStringLiteral("actionMoreTools"), QStringLiteral(u"أدوات"),
                                 QStringLiteral("more_vert"), QColor(ThemeAccents::amber), AccentLook::outlined, true,
                                 callbacks.moreTools, row));
  return row;
}

// The group is taken by value, so the coroutine has its own copy whatever the caller does
// meanwhile. The result is optional, so the caller must handle a sheet that closes without a
// choice.
QCoro::Task<std::optional<GroupTool>> showToolsSheet(QWidget *context, TeacherGroup group) {
  co_return co_await BottomSheet::show<GroupTool>(context, toolsSheet(group));
}

}  // namespace group_tools_menu
