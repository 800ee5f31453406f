// A grade's talking dictionary: grade chips, the core word sheet, a search over the grade's
// words, and one card per unit that opens its talking lessons. Speech stops when it closes.
#pragma once
#include <QList>
#include <QWidget>
#include <functional>

#include "curriculum/bank_unit.h"

class QLineEdit;
class QVBoxLayout;
class ChoiceChips;
struct BankGradeInfo;

class CurriculumTalkingDictionaryPage : public QWidget {
  Q_OBJECT
 public:
  explicit CurriculumTalkingDictionaryPage(const QString &initialGradeId = {},
                                           std::optional<int> initialUnitNumber = {}, QWidget *parent = nullptr);
  ~CurriculumTalkingDictionaryPage() override;

  static QString normalizeGradeId(const QString &gradeId);
  static QString gradeChipTitle(const QString &hubId);
  const QString &selectedGradeId() const { return gradeId_; }
  const QList<BankUnit> &units() const { return units_; }
  bool isLoading() const { return loading_; }
  void selectGrade(const QString &hubId);
  void openUnit(const BankUnit &unit);

 private:
  QCoro::Task<> load();
  const BankGradeInfo &grade() const;
  void rebuild();
  QString gradeId_;
  std::optional<int> initialUnit_;
  QList<BankUnit> units_;
  bool loading_ = false;
  quint64 generation_ = 0;
  QLineEdit *search_ = nullptr;
  ChoiceChips *grades_ = nullptr;
  QVBoxLayout *bannerSlot_ = nullptr;
  QString bannerGrade_;  // the grade the banner names
  std::function<void()> openCore_;
  QVBoxLayout *body_ = nullptr;
};
