// What a text input shows is what it holds: direction controls and hidden zero-width characters
// typed, pasted or set into a field are taken out as they arrive; what shapes a word stays.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QValidator>

#include "platform/core/bidi_text.h"
#include "platform/ui/content_direction.h"
#include "support/typing.h"
#include "support/visual_order.h"

namespace {

// A right-to-left screen whose inputs are watched as the app watches them.
class UndisguisedInput : public ::testing::Test {
 protected:
  void SetUp() override {
    content_direction::install(*qApp);
    screen_.setLayoutDirection(Qt::RightToLeft);
  }
  template <typename Box>
  Box *shown(Box *box) {
    box->setParent(&screen_);
    box->ensurePolished();
    return box;
  }
  QWidget screen_;
};

struct TypedCase {
  const char16_t *typed;
  const char16_t *held;
};

// Typed, pasted or set, each text ends as the same one.
const TypedCase kTypedCases[] = {
    {u"Omar \u202Egnp.exe\u202C", u"Omar gnp.exe"},
    {u"\u202E01012345678", u"01012345678"},
    {u"\u202Devil\u202C name", u"evil name"},
    {u"\u2067evil name", u"evil name"},  // an isolate left open
    {u"evil\u200F name", u"evil name"},  // a mark that splits an English stretch
    {u"Om\u200Bar\uFEFF", u"Omar"},
    {u"pay\u2060pal\u200D", u"paypal"},
    {u"x\u200B\u200B\u202E\u202Cy z\uFEFF", u"xy z"},
    // What shapes stays: Persian's non-joiner, an Arabic joiner, emoji made of several pictures.
    {u"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645", u"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645"},
    {u"\u0647\u064F\u200D \u0639\u0645\u0631", u"\u0647\u064F\u200D \u0639\u0645\u0631"},
    {u"\U0001F468\u200D\U0001F3EB \u2764\uFE0F\u200D\U0001F525",
     u"\U0001F468\u200D\U0001F3EB \u2764\uFE0F\u200D\U0001F525"},
    {u"\u0633\u0627\u0645\u064A 12", u"\u0633\u0627\u0645\u064A 12"},
};

TEST_F(UndisguisedInput, AOneLineFieldHoldsWhatItShowsHoweverTheTextCame) {
  for (const TypedCase &c : kTypedCases) {
    const QString typed = QString::fromUtf16(c.typed), held = QString::fromUtf16(c.held);
    auto *line = shown(new QLineEdit);
    QStringList heard;  // connected after the field was taken up, as a screen may be
    QObject::connect(line, &QLineEdit::textChanged, line, [&heard](const QString &t) { heard << t; });
    typing::typeText(line, typed);
    EXPECT_EQ(line->text(), held) << "typed " << typed.toStdString();
    EXPECT_EQ(line->cursorPosition(), held.size());
    for (const QString &t : heard) EXPECT_EQ(bidi::withoutStrayControls(t), t) << "a listener heard it disguised";

    line->clear();
    typing::pasteText(line, typed);
    EXPECT_EQ(line->text(), held) << "pasted " << typed.toStdString();
    line->setText(typed);
    EXPECT_EQ(line->text(), held) << "set " << typed.toStdString();

    auto *box = shown(new QPlainTextEdit);
    typing::typeText(box, typed);
    EXPECT_EQ(box->toPlainText(), held) << "typed into a box " << typed.toStdString();
    box->clear();
    typing::pasteText(box, typed + u'\n' + typed);
    EXPECT_EQ(box->toPlainText(), held + u'\n' + held) << "pasted into a box " << typed.toStdString();
    delete line;
    delete box;
  }
}

// What the field shows: the name reads in its own order, where the control would turn it round.
TEST_F(UndisguisedInput, TheNameReadsInItsOwnOrder) {
  const QString disguised = QStringLiteral(u"Omar \u202Egnp.exe\u202C");
  ASSERT_EQ(visual_order::ofLine(disguised, Qt::LeftToRight, visual_order::mixedFont()), QStringLiteral("Omar exe.png"))
      << "the plain rules turn it round";
  auto *line = shown(new QLineEdit);
  typing::typeText(line, disguised);
  EXPECT_EQ(visual_order::ofLine(line->text(), line->layoutDirection(), visual_order::mixedFont()),
            QStringLiteral("Omar gnp.exe"));
  auto *post = shown(new QTextEdit);
  typing::typeText(post, QStringLiteral(u"Visit \u202Egro.elpmaxe\u202C"));
  EXPECT_EQ(visual_order::ofLine(post->toPlainText(), post->layoutDirection(), visual_order::mixedFont()),
            QStringLiteral("Visit gro.elpmaxe"));
}

// A stored text put into a field before it shows is shown as it reads; a rich text keeps its
// formatting where a control is taken out of it.
TEST_F(UndisguisedInput, AStoredTextIsShownAsItReadsAndKeepsItsFormatting) {
  auto *line = new QLineEdit;
  line->setText(QStringLiteral(u"\u202Eevil name"));
  shown(line);
  EXPECT_EQ(line->text(), QStringLiteral("evil name"));

  auto *rich = new QTextEdit;
  rich->setHtml(QStringLiteral(u"<p>plain <b>bo\u202Eld</b> end</p>"));
  shown(rich);
  EXPECT_EQ(rich->toPlainText(), QStringLiteral("plain bold end"));
  QTextCursor cursor(rich->document());
  cursor.setPosition(QStringLiteral("plain bo").size());
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
  rich->setHtml(QStringLiteral(u"<b>\u202Eagain</b>"));
  EXPECT_EQ(rich->toPlainText(), QStringLiteral("again"));
}

// An undo takes back what was pasted, never giving the control back.
TEST_F(UndisguisedInput, UndoTakesBackThePasteNotOnlyTheCleaning) {
  auto *box = shown(new QPlainTextEdit);
  typing::typeText(box, QStringLiteral("Visit "));
  typing::pasteText(box, QStringLiteral(u"\u202Egro.elpmaxe\u202C"));
  ASSERT_EQ(box->toPlainText(), QStringLiteral("Visit gro.elpmaxe"));
  box->undo();
  EXPECT_EQ(box->toPlainText(), QStringLiteral("Visit "));
  box->redo();
  EXPECT_EQ(box->toPlainText(), QStringLiteral("Visit gro.elpmaxe"));
}

// A password is compared as it was written and never shown: it is left as typed, and so is a
// field whose own validator decides what it takes.
TEST_F(UndisguisedInput, PasswordsAndFieldsWithTheirOwnRulesAreLeftAsTheyAre) {
  auto *password = new QLineEdit;
  password->setEchoMode(QLineEdit::Password);
  shown(password);
  typing::typeText(password, QStringLiteral(u"se\u200Bcret"));
  EXPECT_EQ(password->text(), QStringLiteral(u"se\u200Bcret"));

  auto *digits = new QLineEdit;
  auto *own = new QIntValidator(0, 99, digits);
  digits->setValidator(own);
  shown(digits);
  EXPECT_EQ(digits->validator(), own);
}

}  // namespace
