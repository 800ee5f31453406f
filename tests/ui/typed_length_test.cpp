// A one-line field never cuts a paste without a word: what does not fit is left out and the snack
// bar names the field and its bound; a text already longer than the bound is kept whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include "platform/ui/snack_bar.h"
#include "platform/ui/typed_length.h"
#include "support/test_root.h"

namespace {

class TypedLengthTest : public PlatformTest {
 protected:
  void SetUp() override {
    typed_length::install(*qApp);
    window_.resize(500, 200);
    window_.show();
    SnackBar::setHost(&window_);
  }
  void TearDown() override { SnackBar::resetForTesting(); }
  QLineEdit *field(const QString &text = {}) {
    auto *line = new QLineEdit(text, &window_);
    line->ensurePolished();
    return line;
  }
  static QString said() { return SnackBar::lastShown() ? SnackBar::lastShown()->text : QString(); }
  QWidget window_;
};

TEST_F(TypedLengthTest, APasteLongerThanTheFieldIsCutWithAWord) {
  QLineEdit *name = field(QStringLiteral(u"ثالثة "));
  typed_length::limit(name, 80, QStringLiteral(u"اسم المجموعة"));
  // The field says its bound before anything is typed.
  EXPECT_EQ(name->toolTip(), QStringLiteral(u"يتسع «اسم المجموعة» لـ 80 حرف على الأكثر."));
  EXPECT_EQ(name->accessibleDescription(), name->toolTip());
  QApplication::clipboard()->setText(QString(240 * 1024, QChar(0x0623)));
  name->end(false);
  name->paste();
  EXPECT_EQ(name->text().size(), 80);
  EXPECT_TRUE(name->text().startsWith(QStringLiteral(u"ثالثة "))) << "what was there stays";
  EXPECT_EQ(said(), typed_length::cutMessage(QStringLiteral(u"اسم المجموعة"), 80));
  EXPECT_TRUE(said().contains(QStringLiteral(u"حقل «اسم المجموعة» يتسع لـ 80 حرف")));

  // Any other field stops at Qt's own maximum, and says so too.
  SnackBar::resetForTesting();
  SnackBar::setHost(&window_);
  QLineEdit *plain = field();
  plain->paste();
  EXPECT_EQ(plain->text().size(), plain->maxLength());
  EXPECT_TRUE(said().contains(QStringLiteral(u"هذا الحقل يتسع لـ 32767 حرف")));

  // A short edit within the bound says nothing.
  SnackBar::resetForTesting();
  SnackBar::setHost(&window_);
  QLineEdit *other = field();
  typed_length::limit(other, 10, QStringLiteral("x"));
  other->insert(QStringLiteral("abc"));
  EXPECT_FALSE(SnackBar::lastShown());
}

TEST_F(TypedLengthTest, AStoredTextLongerThanTheBoundIsKeptWhole) {
  const QString stored(120, QLatin1Char('s'));
  QLineEdit *name = field(stored);
  typed_length::limit(name, 80, QStringLiteral(u"اسم المجموعة"));
  EXPECT_EQ(name->text(), stored);
  name->end(false);
  name->insert(QStringLiteral("x"));
  EXPECT_EQ(name->text(), stored) << "nothing is added past it";
  EXPECT_FALSE(said().isEmpty());

  // A stored text that arrives after the bound was set (a profile loading later) is kept whole too,
  // and a shorter one brings the bound back.
  QLineEdit *later = field();
  typed_length::limit(later, 80, QStringLiteral(u"اسم المعلم"));
  typed_length::setStoredText(later, stored);
  EXPECT_EQ(later->text(), stored);
  typed_length::setStoredText(later, QStringLiteral("short"));
  EXPECT_EQ(later->maxLength(), 80);
}

}  // namespace
