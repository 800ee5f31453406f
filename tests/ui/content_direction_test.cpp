// Text inputs follow the direction of what is typed in them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

#include "platform/ui/content_direction.h"

namespace {

TEST(ContentDirection, TakesTheFirstStrongLetter) {
  struct Case {
    const char16_t *text;
    std::optional<Qt::LayoutDirection> direction;
  };
  const Case cases[] = {
      {u"", std::nullopt},         {u"123 - ()", std::nullopt},         {u"مرحبا", Qt::RightToLeft},
      {u"Hello", Qt::LeftToRight}, {u"12. كتب Ahmed", Qt::RightToLeft}, {u"(Unit 2) الوحدة", Qt::LeftToRight},
  };
  for (const Case &c : cases)
    EXPECT_EQ(content_direction::of(QString::fromUtf16(c.text)), c.direction)
        << QString::fromUtf16(c.text).toStdString();
}

// A right-to-left screen; each box is shown as a screen shows it, then typed into.
class ContentDirectionBoxes : public ::testing::Test {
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

TEST_F(ContentDirectionBoxes, LineFollowsItsTextAndReturnsToItsOwnDirectionWhenEmptied) {
  auto *line = new QLineEdit;
  line->setAlignment(Qt::AlignRight);  // a screen's "right" that the mirrored layout sent left
  line->setLayoutDirection(Qt::LeftToRight);
  shown(line);
  // Empty, it waits on its own side; typed in, its text's start leads.
  EXPECT_EQ(line->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft | Qt::AlignAbsolute);
  line->setText(QStringLiteral(u"نبذة عني"));
  EXPECT_EQ(line->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(line->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeading);
  line->setText(QStringLiteral("Hello"));
  EXPECT_EQ(line->layoutDirection(), Qt::LeftToRight);
  line->clear();
  EXPECT_EQ(line->layoutDirection(), Qt::LeftToRight);  // the screen's own choice
}

// An empty box reads as its prompt: "Write your paragraph..." from the left, an Arabic prompt
// from the right; typing takes over, and emptying the box gives the prompt's side back.
TEST_F(ContentDirectionBoxes, EmptyBoxesTakeTheirPlaceholdersDirection) {
  auto *paragraph = new QPlainTextEdit;
  paragraph->setPlaceholderText(QStringLiteral("Write your paragraph..."));
  shown(paragraph);
  EXPECT_EQ(paragraph->layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(paragraph->document()->defaultTextOption().textDirection(), Qt::LeftToRight);
  paragraph->setPlainText(QStringLiteral(u"فقرتي"));
  EXPECT_EQ(paragraph->layoutDirection(), Qt::RightToLeft);
  paragraph->clear();
  EXPECT_EQ(paragraph->layoutDirection(), Qt::LeftToRight);

  auto *answer = new QLineEdit;
  answer->setPlaceholderText(QStringLiteral("Type the word"));
  shown(answer);
  EXPECT_EQ(answer->layoutDirection(), Qt::LeftToRight);
  auto *name = new QLineEdit;
  name->setPlaceholderText(QStringLiteral(u"اسم الطالب"));
  name->setLayoutDirection(Qt::LeftToRight);
  shown(name);
  EXPECT_EQ(name->layoutDirection(), Qt::RightToLeft);
  name->setText(QStringLiteral("42"));  // no letters: the box's own direction
  EXPECT_EQ(name->layoutDirection(), Qt::LeftToRight);
}

TEST_F(ContentDirectionBoxes, CentredLinesStayCentredAndPasswordsAndSpinBoxesAreLeftAlone) {
  auto *centred = new QLineEdit;
  centred->setAlignment(Qt::AlignCenter);
  shown(centred);
  centred->setText(QStringLiteral("ST-4821"));
  EXPECT_EQ(centred->alignment(), Qt::AlignCenter);
  EXPECT_EQ(centred->layoutDirection(), Qt::LeftToRight);

  auto *password = new QLineEdit;
  password->setEchoMode(QLineEdit::Password);
  shown(password);
  password->setText(QStringLiteral("secret"));
  EXPECT_EQ(password->layoutDirection(), Qt::RightToLeft);

  auto *spin = shown(new QSpinBox);
  spin->setValue(4);
  EXPECT_EQ(spin->layoutDirection(), Qt::RightToLeft);
}

TEST_F(ContentDirectionBoxes, TextBoxesFollowTheirText) {
  auto *message = shown(new QTextEdit);
  auto *question = shown(new QPlainTextEdit);
  auto *shownOnly = new QTextEdit;
  shownOnly->setReadOnly(true);
  shown(shownOnly);

  message->setPlainText(QStringLiteral("Good luck everyone"));
  question->setPlainText(QStringLiteral(u"اختر الإجابة الصحيحة"));
  shownOnly->setPlainText(QStringLiteral("Read only"));
  EXPECT_EQ(message->layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(message->document()->defaultTextOption().textDirection(), Qt::LeftToRight);
  EXPECT_EQ(question->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(shownOnly->layoutDirection(), Qt::RightToLeft);

  EXPECT_EQ(question->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignRight | Qt::AlignAbsolute)
      << "the plain-text layout needs the side itself";

  message->setPlainText(QStringLiteral(u"بالتوفيق"));
  EXPECT_EQ(message->document()->defaultTextOption().textDirection(), Qt::RightToLeft);
  EXPECT_EQ(message->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignRight | Qt::AlignAbsolute);
}

}  // namespace

// An empty box without a prompt waits at the screen's reading side: in an Arabic screen the
// caret stands at the right, where the first letter will go.
TEST_F(ContentDirectionBoxes, AnEmptyBoxsCaretStandsAtTheReadingSide) {
  auto *line = shown(new QLineEdit);
  screen_.resize(400, 60);
  line->setGeometry(0, 0, 400, 40);
  screen_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen_));
  line->setFocus();
  const QRect caret = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  EXPECT_GT(caret.x(), line->width() / 2) << "the caret at " << caret.x() << " of " << line->width();
}
