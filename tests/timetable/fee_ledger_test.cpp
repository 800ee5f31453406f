#include <gtest/gtest.h>

#include "pdf_readback.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "text_printing.h"
#include "timetable/fee_ledger_totals.h"
#include "timetable/fee_statement_pdf_builder.h"
#include "timetable/fee_status.h"

namespace {

GroupStudent student(const QString &id, const QString &feeStatus) {
  GroupStudent s;
  s.id = id;
  s.name = QStringLiteral(u"طالب ") + id;
  s.feeStatus = feeStatus;
  return s;
}

TeacherGroup group(const QString &id, double fee, const QStringList &statuses) {
  TeacherGroup g;
  g.id = id;
  g.name = QStringLiteral(u"مجموعة ") + id;
  g.monthlyFee = fee;
  for (int i = 0; i < statuses.size(); ++i) g.students << student(id + QString::number(i), statuses[i]);
  return g;
}

TEST(FeeStatus, StoredTextsReadAfterTrimmingAndAnythingElseIsOutstanding) {
  const struct {
    QString stored;
    FeeStatus status;
  } cases[] = {
      {QStringLiteral("paid"), FeeStatus::paid},        {QStringLiteral("  paid \n"), FeeStatus::paid},
      {QStringLiteral("exempt"), FeeStatus::exempt},    {QStringLiteral(" exempt"), FeeStatus::exempt},
      {QStringLiteral("due"), FeeStatus::outstanding},  {QString(), FeeStatus::outstanding},
      {QStringLiteral("Paid"), FeeStatus::outstanding}, {QStringLiteral("late"), FeeStatus::outstanding},
  };
  for (const auto &c : cases) EXPECT_EQ(fee_status::of(c.stored), c.status) << c.stored.toStdString();
  // A tap on the badge: paid becomes due, anything else (exempt too) paid.
  EXPECT_EQ(fee_status::storedValue(fee_status::toggled(fee_status::of(QStringLiteral(" paid ")))),
            QStringLiteral("due"));
  EXPECT_EQ(fee_status::storedValue(fee_status::toggled(FeeStatus::exempt)), QStringLiteral("paid"));
  EXPECT_EQ(fee_status::storedValue(fee_status::toggled(FeeStatus::outstanding)), QStringLiteral("paid"));
}

TEST(FeeLedgerTotals, SumsFeesByStatusOverTheActiveGroups) {
  const struct {
    const char *name;
    QList<TeacherGroup> groups;
    int paid, outstanding, exempt;
    double collected, owed, expected;
    int percent;
  } cases[] = {
      {"one of each at 150", {group("a", 150, {"paid", "exempt", ""})}, 1, 1, 1, 150, 150, 300, 50},
      {"all exempt", {group("a", 150, {"exempt", "exempt"})}, 0, 0, 2, 0, 0, 0, 0},
      {"no students", {group("a", 150, {})}, 0, 0, 0, 0, 0, 0, 0},
      {"two groups, two fees",
       {group("a", 200, {"paid", "paid", "due"}), group("b", 175.75, {" paid", "oops"})},
       3,
       2,
       0,
       575.75,
       375.75,
       951.5,
       61},
      {"a free group counts nothing expected", {group("a", 0, {"paid", "due"})}, 1, 1, 0, 0, 0, 0, 0},
  };
  for (const auto &c : cases) {
    const FeeLedgerTotals t = FeeLedgerTotals::of(c.groups);
    EXPECT_EQ(t.paidCount, c.paid) << c.name;
    EXPECT_EQ(t.outstandingCount, c.outstanding) << c.name;
    EXPECT_EQ(t.exemptCount, c.exempt) << c.name;
    EXPECT_DOUBLE_EQ(t.collected, c.collected) << c.name;
    EXPECT_DOUBLE_EQ(t.outstanding, c.owed) << c.name;
    EXPECT_DOUBLE_EQ(t.expected(), c.expected) << c.name;
    EXPECT_EQ(t.collectionPercent(), c.percent) << c.name;
    EXPECT_EQ(t.studentCount(), c.paid + c.outstanding + c.exempt) << c.name;
  }
  EXPECT_EQ(fee_ledger::amountText(175.75), QStringLiteral(u"176 ج.م"));
  EXPECT_EQ(fee_ledger::amountText(0), QStringLiteral(u"0 ج.م"));
}

TEST(FeeLedgerTotals, AllGroupsOrTheChosenOneInStoredOrder) {
  const QList<TeacherGroup> groups = {group("b", 100, {"paid"}), group("a", 100, {""}), group("c", 100, {""})};
  const auto ids = [](const QList<TeacherGroup> &list) {
    QStringList out;
    for (const TeacherGroup &g : list) out << g.id;
    return out;
  };
  EXPECT_EQ(ids(fee_ledger::activeGroups(groups, fee_ledger::kAllGroups)), (QStringList{"b", "a", "c"}));
  EXPECT_EQ(ids(fee_ledger::activeGroups(groups, QStringLiteral("a"))), QStringList{"a"});
  EXPECT_TRUE(fee_ledger::activeGroups(groups, QStringLiteral("gone")).isEmpty());
}

class FeeStatementPdf : public PlatformTest {};

TEST_F(FeeStatementPdf, ListsEveryStudentWithTheTotalsOnA4) {
  const QList<TeacherGroup> groups = {group("a", 150, {"paid", "exempt", " due "}), group("b", 175.75, {""})};
  const FeeStatement statement = FeeStatement::gather(groups);
  ASSERT_EQ(statement.rows.size(), 4);
  EXPECT_EQ(statement.rows[0].status, QStringLiteral(u"مسدد"));
  EXPECT_DOUBLE_EQ(statement.rows[1].fee, 0);  // exempt students owe nothing
  EXPECT_EQ(statement.rows[1].status, QStringLiteral(u"معفي"));
  EXPECT_EQ(statement.rows[2].status, QStringLiteral(u"متبقي"));
  EXPECT_EQ(statement.rows[3].group, QStringLiteral(u"مجموعة b"));
  EXPECT_DOUBLE_EQ(statement.totals.expected(), 475.75);

  const QDate day(2026, 3, 5);
  EXPECT_EQ(FeeStatementPdfBuilder::fileName(day), QStringLiteral("Finance_Ledger_2026-03-05.pdf"));
  const QByteArray bytes = runTask(FeeStatementPdfBuilder::buildPdfBytes(groups, QStringLiteral(u"أ. سارة"), day));
  auto back = readBack(bytes);
  ASSERT_TRUE(back->ok);
  EXPECT_EQ(back->doc.pageCount(), 1);
  EXPECT_NEAR(back->doc.pagePointSize(0).width(), 595.28, 0.5);
  EXPECT_NEAR(back->doc.pagePointSize(0).height(), 841.89, 0.5);
  EXPECT_EQ(back->doc.metaData(QPdfDocument::MetaDataField::Title).toString(),
            QStringLiteral("Teacher Monthly Finance Ledger"));
  const QString text = back->text(0);
  // Every student's row with its status (digits are left out: how they read back depends on the font).
  for (const QString &expected : {QStringLiteral(u"طالب a0 مجموعة a مسدد"), QStringLiteral(u"طالب a1 مجموعة a معفي"),
                                  QStringLiteral(u"طالب b0 مجموعة b متبقي"), QStringLiteral(u"اسم الطالب")})
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in " << text.toStdString();
}

TEST_F(FeeStatementPdf, ALongGroupRunsOntoMorePagesAndAnEmptyOneKeepsTheHeader) {
  QStringList many;
  for (int i = 0; i < 90; ++i) many << (i % 3 == 0 ? "paid" : "");
  auto back =
      readBack(runTask(FeeStatementPdfBuilder::buildPdfBytes({group("a", 100, many)}, QString(), QDate(2026, 3, 5))));
  ASSERT_TRUE(back->ok);
  EXPECT_GE(back->doc.pageCount(), 2);

  auto empty =
      readBack(runTask(FeeStatementPdfBuilder::buildPdfBytes({group("a", 100, {})}, QString(), QDate(2026, 3, 5))));
  ASSERT_TRUE(empty->ok);
  EXPECT_EQ(empty->doc.pageCount(), 1);
}

}  // namespace
