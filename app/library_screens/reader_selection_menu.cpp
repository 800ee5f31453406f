/*
 * Builds a floating panel whose buttons only emit the menu's signals; the work is left to whoever
 * connects to them. The buttons sit in a flow layout, so the height depends on the width, and
 * placeOver() has to settle the width before it asks for the height. Which buttons exist is
 * decided once, in the constructor.
 */
#include "library_screens/reader_selection_menu.h"

#include <QPushButton>

#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/flow_layout.h"

namespace {
constexpr int kFromTop = 12;
constexpr int kFromSides = 16;
}  // namespace

ReaderSelectionMenu::ReaderSelectionMenu(bool copyAllowed, QWidget *parent) : CardFrame(parent, 14) {
  setObjectName(QStringLiteral("selectionMenu"));
  setLayoutDirection(Qt::RightToLeft);
  // Dark in both modes, over paper or paper inverted for the night.
  setFill([](const ThemeColors &) { return withAlpha(AppTheme::colors(true).toolbar, 0.95); });
  setBorder([](const ThemeColors &) { return withAlpha(Qt::white, 0.12); });
  auto *flow = new FlowLayout(this);
  flow->setContentsMargins(10, 8, 10, 8);
  // Takes the signal as a member pointer, so a click is forwarded straight to it; the checked flag
  // that clicked carries is dropped because these signals have no parameters.
  const auto add = [this, flow](const QString &text, const QString &tip, const QString &name,
                                void (ReaderSelectionMenu::*signal)()) {
    auto *b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setToolTip(tip);
    applyAccentLook(b, Qt::white, AccentLook::overlay);
    connect(b, &QPushButton::clicked, this, signal);
    flow->addWidget(b);
  };
  add(QStringLiteral(u"🔊 استمع"), QString(), QStringLiteral("selectionListen"), &ReaderSelectionMenu::listen);
  add(QStringLiteral(u"🐢"), QStringLiteral(u"نطق صوتي بطيء (فونكس للمبتدئين)"), QStringLiteral("selectionSlow"),
      &ReaderSelectionMenu::listenSlowly);
  add(QStringLiteral(u"🌐 قاموس / ترجمة"), QString(), QStringLiteral("selectionDictionary"),
      &ReaderSelectionMenu::lookUp);
  add(QStringLiteral(u"🧠 اسأل AI"), QString(), QStringLiteral("selectionAskAi"), &ReaderSelectionMenu::askTeacher);
  // Offered only where the file lets its text be copied.
  if (copyAllowed)
    add(QStringLiteral(u"⧉ نسخ"), QString(), QStringLiteral("selectionCopy"), &ReaderSelectionMenu::copy);
  add(QStringLiteral(u"🖍 تظليل"), QString(), QStringLiteral("selectionHighlight"), &ReaderSelectionMenu::highlight);
  add(QStringLiteral(u"تحديد الكل"), QString(), QStringLiteral("selectionAll"), &ReaderSelectionMenu::selectAll);
  add(QStringLiteral(u"✕"), QStringLiteral(u"إلغاء التحديد"), QStringLiteral("selectionClear"),
      &ReaderSelectionMenu::clear);
}

// The menu takes its preferred width, cut to the area less both side gaps: a hint of 600 in an
// area 400 wide gives 400 - 2 * 16 = 368. In an area narrower than 32 the inner max keeps the
// upper bound at 0, since std::clamp must not get an upper bound below its lower one.
void ReaderSelectionMenu::placeOver(const QRect &area) {
  // The frame's own edge counts with the buttons' row: the widget's hints, not the layout's.
  const int width = std::clamp(sizeHint().width(), 0, std::max(0, area.width() - 2 * kFromSides));
  setGeometry(area.x() + (area.width() - width) / 2, area.y() + kFromTop, width, heightForWidth(width));
  // Brings the menu above its sibling widgets, which could otherwise cover it.
  raise();
}

#include "moc_reader_selection_menu.cpp"
