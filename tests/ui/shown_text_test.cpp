// The kit's text widgets show their text through the mixed-direction rule without the screen
// asking: what a label, a button or a chip hands to the style to paint is the rule's line, in
// its direction, and the screens' mixed texts read in order; a text already passed through the
// rule is not isolated twice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>

#include "platform/core/bidi_text.h"
#include "platform/ui/app_style.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/selectable_text_rule.h"
#include "platform/ui/shown_text.h"
#include "platform/ui/shown_text_reach.h"
#include "platform/ui/status_chip.h"
#include "support/test_root.h"
#include "support/visual_order.h"
#include "support/waits.h"

namespace {
// The style under the app's own, which hears the texts the app's style hands down to paint.
class HeardStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                    const QString &text, QPalette::ColorRole textRole) const override {
    heard.append({text, flags});
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
  }
  void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override {
    if (const auto *row = qstyleoption_cast<const QStyleOptionViewItem *>(option); row && element == CE_ItemViewItem)
      rows.append(row->text);
    QProxyStyle::drawControl(element, option, painter, widget);
  }
  mutable QList<std::pair<QString, int>> heard;
  mutable QStringList rows;
};

class ShownTextTest : public PlatformTest {
 protected:
  void SetUp() override { AppTheme::apply(*qApp, false); }
};

// The screens' mixed texts, as they are written, and how each must read from left to right.
struct Case {
  const char16_t *text;
  const char16_t *seen;
};
const Case kCases[] = {
    {u"الوحدة 1 • Unit 1 • 8 كلمة", u"كلمة 8 • Unit 1 • 1 الوحدة"},
    {u"Unit 6: Why Do We Like Stories?", u"Unit 6: Why Do We Like Stories?"},
    {u"التصريف الثالث (P.P)", u"(P.P) الثالث التصريف"},
    {u"الهدف: Read \"Story Words\" aloud.", u"Read \"Story Words\" aloud. :الهدف"},
    {u"نسبة الإتقان (92%)", u"(92%) الإتقان نسبة"},
    {u"نوع الخط (Tahoma • 100%)", u"(Tahoma • 100%) الخط نوع"},
    {u"مثال: (BK-AB12CD)", u"(BK-AB12CD) :مثال"},
    {u"تظهر في صفحة (/book) للطلاب", u"للطلاب (/book) صفحة في تظهر"},
    {u"مجموعاتي وكروت CR80 (Ctrl+2)", u"CR80 (Ctrl+2) وكروت مجموعاتي"},
};

Qt::LayoutDirection directionOf(int flags) {
  return flags & Qt::TextForceLeftToRight ? Qt::LeftToRight : Qt::RightToLeft;
}

// The rows of a right-to-left list of these texts as painted, each read as the eye meets it.
QStringList rowsOfAList(QStyle &style, const HeardStyle &heard, const QStringList &texts) {
  QListWidget list;
  list.setStyle(&style);
  list.setLayoutDirection(Qt::RightToLeft);
  list.addItems(texts);
  list.resize(600, 600);
  list.show();
  if (!QTest::qWaitForWindowExposed(&list)) return {};
  heard.rows.clear();
  list.grab();
  QStringList read;
  for (const QString &row : heard.rows) read << visual_order::ofLine(row, Qt::RightToLeft, visual_order::mixedFont());
  return read;
}
}  // namespace

TEST_F(ShownTextTest, LabelsButtonsAndChipsPaintTheRulesLineAndItReadsInOrder) {
  auto *heard = new HeardStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  AppStyle style(heard);
  for (const Case &c : kCases) {
    const QString text = QString::fromUtf16(c.text);
    SCOPED_TRACE(text.toStdString());
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("shownLabel"));
    auto *button = new QPushButton(text);
    auto *chip = new StatusChip(text, QColor(Qt::darkBlue));
    for (QWidget *w : std::initializer_list<QWidget *>{label, button, chip}) {
      w->setStyle(&style);
      column->addWidget(w);
    }
    heard->heard.clear();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.grab();
    const ShownText rule = shownText(text);
    int matched = 0;
    for (const auto &[drawn, flags] : heard->heard) {
      if (drawn.contains(u'\n')) continue;
      EXPECT_EQ(drawn, rule.text);
      EXPECT_EQ(directionOf(flags), rule.direction);
      EXPECT_EQ(visual_order::ofLine(drawn, directionOf(flags), visual_order::mixedFont()), QString::fromUtf16(c.seen));
      ++matched;
    }
    EXPECT_GE(matched, 3) << "the label, the button and the chip";
  }
}

// A list's rows keep the row's right-to-left direction and read in order inside it.
TEST_F(ShownTextTest, TheRowsOfAListReadInOrder) {
  auto *heard = new HeardStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  AppStyle style(heard);
  QStringList texts;
  for (const Case &c : kCases) texts << QString::fromUtf16(c.text);
  const QStringList rows = rowsOfAList(style, *heard, texts);
  ASSERT_GE(rows.size(), std::size(kCases));
  for (qsizetype i = 0; i < qsizetype(std::size(kCases)); ++i)
    EXPECT_EQ(rows[i], QString::fromUtf16(kCases[i].seen)) << texts[i].toStdString();
}

// A selectable label lays its text out itself; it is handed the rule's line before it paints, and
// a line of one direction keeps its text as given.
TEST_F(ShownTextTest, ASelectableLabelReadsInOrderToo) {
  for (const Case &c : kCases) {
    const QString text = QString::fromUtf16(c.text);
    SCOPED_TRACE(text.toStdString());
    QLabel label(text);
    label.setTextInteractionFlags(Qt::TextSelectableByMouse);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    label.grab();
    const ShownText rule = shownText(text);
    EXPECT_EQ(shownText(label.text()).text, rule.text);
    EXPECT_EQ(visual_order::ofLine(label.text(), rule.direction, visual_order::mixedFont()),
              QString::fromUtf16(c.seen));
  }
  for (const QString &single :
       {QStringLiteral(u"كود الطالب"), QStringLiteral("AB12CD"), QStringLiteral("Unit 6: Why?")}) {
    QLabel label(single);
    label.setTextInteractionFlags(Qt::TextSelectableByMouse);
    selectable_text_rule::apply(&label);
    EXPECT_EQ(label.text(), single);
  }
}

// A tooltip is a label of its own window: it reads in order as the labels do.
TEST_F(ShownTextTest, ATooltipReadsInOrder) {
  QWidget anchor;
  anchor.resize(100, 40);
  anchor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&anchor));
  const QString text = QStringLiteral(u"مجموعاتي وكروت CR80 (Ctrl+2)");
  QToolTip::showText(anchor.mapToGlobal(QPoint(5, 5)), text, &anchor);
  QLabel *tip = nullptr;
  ASSERT_TRUE(eventually([&] {
    for (QWidget *top : QApplication::topLevelWidgets())
      if (top->inherits("QTipLabel") && top->isVisible()) tip = qobject_cast<QLabel *>(top);
    return tip != nullptr;
  }));
  auto *heard = new HeardStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  AppStyle style(heard);
  tip->setStyle(&style);
  tip->grab();
  QToolTip::hideText();
  const ShownText rule = shownText(text);
  bool seen = false;
  for (const auto &[drawn, flags] : heard->heard) {
    if (drawn != rule.text) continue;
    seen = true;
    EXPECT_EQ(visual_order::ofLine(drawn, directionOf(flags), visual_order::mixedFont()),
              QStringLiteral(u"CR80 (Ctrl+2) وكروت مجموعاتي"));
  }
  EXPECT_TRUE(seen) << "the tooltip paints the rule's line";
  tip->setStyle(nullptr);
}

TEST_F(ShownTextTest, ATextAlreadyThroughTheRuleIsNotIsolatedTwice) {
  for (const Case &c : kCases) {
    const QString text = QString::fromUtf16(c.text);
    const ShownText once = shownText(text);
    const ShownText twice = shownText(once.text);
    EXPECT_EQ(twice.text, once.text) << text.toStdString();
    EXPECT_EQ(twice.direction, once.direction);
    // A screen that passed the text through the rule itself gets what the kit would show.
    const QString byScreen =
        once.direction == Qt::RightToLeft ? bidi::rightToLeftLine(text) : bidi::leftToRightLine(text);
    EXPECT_EQ(shownText(byScreen).text, once.text);
  }
  // A phrase the screen isolated does not decide the line's direction.
  const QString isolated = bidi::isolateLeftToRight(QStringLiteral("Unit 1")) + QStringLiteral(u" كلمة");
  EXPECT_EQ(shownText(isolated).direction, Qt::RightToLeft);
}

// The keys that reach a label come after the whole label, apart from an English end of it.
TEST_F(ShownTextTest, KeysFollowTheWholeLabel) {
  const QString tip = withKeys(QStringLiteral(u"مجموعاتي وكروت CR80"), QStringLiteral("Ctrl+2"));
  EXPECT_EQ(shownText(tip).text, tip) << "laid out by the rule already";
  EXPECT_EQ(visual_order::ofLine(tip, Qt::RightToLeft, visual_order::mixedFont()),
            QStringLiteral(u"(Ctrl+2) CR80 وكروت مجموعاتي"));
  EXPECT_EQ(visual_order::ofLine(withKeys(QStringLiteral(u"المكتبة"), QStringLiteral("Ctrl+3")), Qt::RightToLeft,
                                 visual_order::mixedFont()),
            QStringLiteral(u"(Ctrl+3) المكتبة"));
}

// A label of rich text lays itself out as a document: the rule reaches the runs between its tags,
// the tags stay, and a label given its ruled text once keeps it.
TEST_F(ShownTextTest, ARichTextLabelReadsInOrderAndKeepsItsTags) {
  QLabel label(QStringLiteral(u"<b>الهدف:</b> مراجعة الكلمات الشائعة (Sight Words)"));
  label.setTextFormat(Qt::RichText);
  label.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
  label.grab();
  const QString ruled = label.text();
  EXPECT_TRUE(ruled.startsWith(QStringLiteral("<b>")));
  EXPECT_TRUE(ruled.contains(QStringLiteral("</b>")));
  QTextDocument document;
  document.setHtml(ruled);
  EXPECT_EQ(visual_order::ofLine(document.toPlainText(), Qt::RightToLeft, visual_order::mixedFont()),
            QStringLiteral(u"(Sight Words) الشائعة الكلمات مراجعة :الهدف"));
  label.grab();
  EXPECT_EQ(label.text(), ruled) << "ruled once";
  EXPECT_EQ(shown_text_reach::ruledRichText(ruled), ruled);
}

// A label left to guess its format shows an outside text as it was written: markup in it is
// neither applied (bold) nor dropped (a script); a label its writer marks rich stays rich.
TEST_F(ShownTextTest, ALabelLeftToGuessShowsMarkupAsWritten) {
  for (const QString &text : {QStringLiteral("<b>Bold?</b>"), QStringLiteral("<script>alert(1)</script> hi"),
                              QStringLiteral(u"<i>went</i> ذهب")}) {
    QLabel label(text);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    EXPECT_EQ(label.textFormat(), Qt::PlainText) << text.toStdString();
    EXPECT_EQ(label.text(), text);
    EXPECT_GE(label.sizeHint().width(), label.fontMetrics().horizontalAdvance(text) - 2)
        << "every character is laid out: " << text.toStdString();
    label.setText(QStringLiteral("<u>later</u>"));
    EXPECT_EQ(label.textFormat(), Qt::PlainText) << "a later text too";
  }
  QLabel rich(QStringLiteral("<b>ours</b>"));
  rich.setTextFormat(Qt::RichText);
  rich.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&rich));
  EXPECT_EQ(rich.textFormat(), Qt::RichText);
}

// A closed combo box too narrow for its entry cuts it with an ellipsis at its end (clipped, a
// right-to-left field lost the entry's start) and shows it whole as its tooltip while it is cut.
TEST_F(ShownTextTest, ANarrowComboBoxCutsItsEntryAtTheEndAndShowsItWholeOnHover) {
  const QString title = QStringLiteral("Unit 6: Why Do We Like Stories?");
  QWidget window;
  window.setLayoutDirection(Qt::RightToLeft);
  auto *column = new QVBoxLayout(&window);
  auto *heard = new HeardStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  AppStyle style(heard);
  auto *narrow = new QComboBox(&window);
  auto *wide = new QComboBox(&window);
  for (QComboBox *box : {narrow, wide}) {
    box->addItem(bidi::isolateLeftToRight(title));
    box->setStyle(&style);
    column->addWidget(box);
  }
  narrow->setFixedWidth(150);
  wide->setFixedWidth(500);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  heard->heard.clear();
  narrow->grab();
  ASSERT_FALSE(heard->heard.isEmpty());
  const QString drawn = heard->heard.last().first;
  EXPECT_TRUE(drawn.contains(QStringLiteral("Unit 6: Why"))) << "the entry's start stays";
  EXPECT_FALSE(drawn.contains(QStringLiteral("Stories"))) << drawn.toStdString();
  EXPECT_LE(narrow->fontMetrics().horizontalAdvance(drawn), narrow->width());

  QHelpEvent hover(QEvent::ToolTip, QPoint(10, 10), narrow->mapToGlobal(QPoint(10, 10)));
  QApplication::sendEvent(narrow, &hover);
  ASSERT_TRUE(eventually([] { return QToolTip::isVisible(); }));
  EXPECT_EQ(QToolTip::text(), bidi::isolateLeftToRight(title));
  QToolTip::hideText();
  ASSERT_TRUE(eventually([] { return !QToolTip::isVisible(); }));

  heard->heard.clear();
  wide->grab();
  ASSERT_FALSE(heard->heard.isEmpty());
  EXPECT_EQ(heard->heard.last().first, shownText(wide->currentText()).text) << "a box with room shows it whole";
  QHelpEvent hoverWide(QEvent::ToolTip, QPoint(10, 10), wide->mapToGlobal(QPoint(10, 10)));
  EXPECT_FALSE(QApplication::sendEvent(wide, &hoverWide) && QToolTip::isVisible());
  for (QComboBox *box : {narrow, wide}) box->setStyle(nullptr);
}

namespace {

// A name that starts with a right-to-left override ("evil name" shown as "eman live" by the
// plain rules) reads in its own order in a label and in a list's row, also inside an Arabic
// line a screen built with the rule; what the widget holds is the text as typed.
TEST_F(ShownTextTest, ANameThatCarriesDirectionControlsReadsInItsOwnOrder) {
  const QString evil = QStringLiteral(u"\u202Eevil name");
  const struct {
    QString text;
    QString seen;
  } cases[] = {
      {evil, QStringLiteral("evil name")},
      {QStringLiteral(u"\u200F\u202Eevil name"), QStringLiteral("evil name")},
      {bidi::rightToLeftLine(QStringLiteral(u"الطالب: ") + evil), QStringLiteral(u"evil name :الطالب")},
      {QStringLiteral(u"الطالب: \u2067evil name"), QStringLiteral(u"evil name :الطالب")},
  };
  auto *heard = new HeardStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  AppStyle style(heard);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    QLabel label(c.text);
    label.setStyle(&style);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    heard->heard.clear();
    label.grab();
    ASSERT_FALSE(heard->heard.isEmpty());
    for (const auto &[drawn, flags] : heard->heard)
      EXPECT_EQ(visual_order::ofLine(drawn, directionOf(flags), visual_order::mixedFont()), c.seen);
    EXPECT_EQ(label.text(), c.text);
  }

  QStringList texts;
  for (const auto &c : cases) texts << c.text;
  const QStringList rows = rowsOfAList(style, *heard, texts);
  ASSERT_GE(rows.size(), std::size(cases));
  for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i)
    EXPECT_EQ(rows[i], cases[i].seen) << texts[i].toStdString();
}

}  // namespace
