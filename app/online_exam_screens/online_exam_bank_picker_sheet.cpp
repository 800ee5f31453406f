// "اختيار أسئلة من بنك المناهج": ready questions of a grade's banks, ticked one by one or at
// random, never one the exam already holds (by id or by the same prompt).
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include "curriculum/question_bank_hub_service.h"
#include "online_exam_screens/online_exam_question_sheets.h"
#include "online_exam_screens/online_exam_screen_parts.h"
#include "online_exams/online_exam_service.h"
#include "platform/ui/icons.h"
#include "platform/core/arabic_count.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/busy_view.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/text_role.h"

namespace {
using namespace online_exam_parts;

// Two prompts count as the same when they differ only in letter case or in outer spaces: " What is
// it? " matches "what is it?". A different word or punctuation mark still makes another question.
QString promptKey(const QString &prompt) { return prompt.trimmed().toLower(); }

// Shows what listed() lets through from groups_, the loaded banks of one grade. The picks live
// apart in picked_, as copies of the questions, so they survive a change of search, chip, unit or
// grade, and rows can be thrown away and rebuilt at any time.
class BankPickerSheet : public QWidget {
 public:
  BankPickerSheet(QWidget *context, QString gradeId, const QList<OnlineExamQuestion> &existing)
      : grade_(std::move(gradeId)) {
    setObjectName(QStringLiteral("bankPickerSheet"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumWidth(600);
    // As tall as a sheet may be (nine tenths of its window, less the sheet's handle and margins),
    // so that the list of questions takes all the pickers above it leave: at 0.72 of a 800-pixel
    // window it was one question. No taller, so that the add button stays in view.
    if (QWidget *area = OverlayHost::of(context)) setFixedHeight(area->height() * 9 / 10 - 48);
    // Without a grade from the caller the sheet starts on the first supported one, so that the
    // combo box and the first load() speak of the same bank.
    if (grade_.isEmpty()) grade_ = QuestionBankHubService::supportedGrades().value(0).hubId;
    // The exam's questions are read once, here. The two sets do not change while the sheet is
    // open, and inExam() answers from them for every row.
    for (const OnlineExamQuestion &q : existing) {
      existingIds_.insert(q.id);
      existingPrompts_.insert(promptKey(q.prompt));
    }
    auto *column = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    header->addWidget(label(QStringLiteral(u"☑ اختيار أسئلة من بنك المناهج"), this, TextRole::subtitle), 1);
    auto *close = button(QStringLiteral(u"✕"), this, QStringLiteral("closePicker"), false);
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(caption(QStringLiteral(u"أسئلة مصححة تلقائياً مع الشرح العربي لكل صف ووحدة"), this));

    auto *pickers = new QGridLayout;
    grades_ = new QComboBox(this);
    grades_->setObjectName(QStringLiteral("pickerGrade"));
    for (const BankGradeInfo &g : QuestionBankHubService::supportedGrades()) grades_->addItem(g.titleAr, g.hubId);
    grades_->setCurrentIndex(std::max(0, grades_->findData(grade_)));
    units_ = new QComboBox(this);
    units_->setObjectName(QStringLiteral("pickerUnit"));
    pickers->addWidget(caption(QStringLiteral(u"الصف الدراسي"), this), 0, 0);
    pickers->addWidget(grades_, 1, 0);
    pickers->addWidget(caption(QStringLiteral(u"الوحدة"), this), 0, 1);
    pickers->addWidget(units_, 1, 1);
    column->addLayout(pickers);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("pickerSearch"));
    search_->setPlaceholderText(QStringLiteral(u"🔍 ابحث داخل الأسئلة بكلمة مفتاحية..."));
    column->addWidget(search_);
    auto *chipsRow = new QHBoxLayout;
    // listed() tests these chips by index, 0 to 4, so their order is part of the filter. The text
    // of the first one is rewritten by refreshList() with the current number.
    filters_ = new ChoiceChips({QStringLiteral(u"الكل (0)"), QStringLiteral(u"اختياري MCQ"),
                                QStringLiteral(u"صح / خطأ"), QStringLiteral("Grammar"), QStringLiteral("Vocab")},
                               ChoiceChips::Mode::single, this);
    filters_->setObjectName(QStringLiteral("pickerFilter"));
    filters_->setSelected({0});
    column->addWidget(filters_);
    chipsRow->addStretch(1);
    auto *random5 = button(QStringLiteral(u"+5 عشوائي"), this, QStringLiteral("pickRandom5"), false);
    auto *random10 = button(QStringLiteral(u"+10 عشوائي"), this, QStringLiteral("pickRandom10"), false);
    for (QPushButton *random : {random5, random10})
      AppTheme::follow(random, [random] {
        random->setIcon(Icons::icon(QStringLiteral("casino"), AppTheme::current().primary, 16));
      });
    chipsRow->addWidget(random5);
    chipsRow->addWidget(random10);
    column->addLayout(chipsRow);

    QScrollArea *questions = scrollColumn(this, &list_);
    questions->setObjectName(QStringLiteral("pickerQuestions"));
    // Room for two questions even in a small window, where the sheet scrolls instead.
    questions->setMinimumHeight(160);
    column->addWidget(questions, 1);

    auto *bottom = new QHBoxLayout;
    pickedCount_ = label(QString(), this);
    pickedCount_->setObjectName(QStringLiteral("pickedCount"));
    bottom->addWidget(pickedCount_, 1);
    add_ = button(QStringLiteral(u"إضافة للاختبار"), this, QStringLiteral("addPicked"));
    bottom->addWidget(add_);
    column->addLayout(bottom);

    connect(close, &QPushButton::clicked, this, [this] { BottomSheet::dismiss(this); });
    // activated() comes only from the user's own choice. Filling units_ inside load() therefore
    // does not run the handler below and cannot overwrite unit_ halfway.
    connect(grades_, &QComboBox::activated, this, [this](int index) {
      grade_ = grades_->itemData(index).toString();
      runDetached(load());
    });
    connect(units_, &QComboBox::activated, this, [this](int index) {
      const QVariant unit = units_->itemData(index);
      // The "all units" entry is added without data, so its variant is invalid and unit_ becomes
      // empty; an entry holding 2 sets unit_ to 2.
      unit_ = unit.isValid() ? std::optional<int>(unit.toInt()) : std::nullopt;
      refreshList();
    });
    connect(search_, &QLineEdit::textChanged, this, [this] { refreshList(); });
    connect(filters_, &ChoiceChips::selectionChanged, this, [this] { refreshList(); });
    connect(random5, &QPushButton::clicked, this, [this] { pickRandom(5); });
    connect(random10, &QPushButton::clicked, this, [this] { pickRandom(10); });
    connect(add_, &QPushButton::clicked, this, [this] { finishWithPicked(); });
    refreshList();
    runDetached(load());
  }

 private:
  // Fetches the banks of grade_ and then sets groups_, unit_ and the unit box together, so that
  // they describe the same grade. loading_ stays true until they agree, and the list shows a busy
  // view meanwhile.
  QCoro::Task<> load() {
    loading_ = true;
    refreshList();
    QPointer<BankPickerSheet> self(this);
    // The grade asked for is kept because the teacher may choose another during the wait. An
    // answer for a grade no longer chosen is dropped, and loading_ is left set for the later
    // load() to clear.
    const QString grade = grade_;
    QList<BankQuestionUnitGroup> groups = co_await OnlineExamService::loadQuestionBankChoicesForGrade(grade);
    if (!self || grade != grade_) co_return;
    groups_ = std::move(groups);
    // A freshly loaded grade opens on its first unit rather than on all of them; a grade without
    // groups leaves no unit chosen.
    unit_ = groups_.isEmpty() ? std::nullopt : std::optional<int>(groups_.front().unitNumber);
    units_->clear();
    units_->addItem(QStringLiteral(u"جميع الوحدات"));
    for (const BankQuestionUnitGroup &g : groups_) units_->addItem(g.unitTitle, g.unitNumber);
    // Entry 0 is "all units", so the first group sits at index 1.
    units_->setCurrentIndex(unit_ ? 1 : 0);
    loading_ = false;
    refreshList();
  }

  // Either match is enough: a bank question with a new id but the wording of one in the exam still
  // counts as held.
  bool inExam(const OnlineExamQuestion &q) const {
    return existingIds_.contains(q.id) || existingPrompts_.contains(promptKey(q.prompt));
  }
  // Compared by id alone, unlike inExam(), because the picks are themselves bank questions.
  bool picked(const OnlineExamQuestion &q) const {
    return std::any_of(picked_.begin(), picked_.end(), [&](const OnlineExamQuestion &p) { return p.id == q.id; });
  }

  // Applies unit, chip and search text together, keeping the order of the banks. It reads the
  // widgets afresh on each call, so refreshList() and pickRandom() work on the same selection.
  QList<OnlineExamQuestion> listed() const {
    const int filter = std::max(0, filters_->selectedIndex());
    const QString needle = search_->text().trimmed().toLower();
    QList<OnlineExamQuestion> out;
    for (const BankQuestionUnitGroup &g : groups_) {
      if (unit_ && g.unitNumber != *unit_) continue;
      for (const OnlineExamQuestion &q : g.questions) {
        // The last two chips go by the source label and not by the question type: in lower case
        // "Grammar" holds "gram" and "Vocabulary" holds "vocab". A question with neither word
        // appears under the other chips only.
        const QString source = q.sourceLabel.toLower();
        const bool kindOk = filter == 0 || (filter == 1 && q.type == OnlineExamQuestionType::mcq) ||
                            (filter == 2 && q.type == OnlineExamQuestionType::trueFalse) ||
                            (filter == 3 && source.contains(QLatin1String("gram"))) ||
                            (filter == 4 && source.contains(QLatin1String("vocab")));
        if (kindOk && (needle.isEmpty() || q.prompt.toLower().contains(needle))) out.append(q);
      }
    }
    return out;
  }

  // Throws away all rows and builds them again from listed(). Ticks and colours are restored from
  // picked_ and the exam's sets, so no state may be kept in a row alone.
  void refreshList() {
    clearRows(list_);
    const QList<OnlineExamQuestion> shown = listed();
    // The number is that of the questions passing the present unit, chip and search, not the size
    // of the bank: with the MCQ chip chosen and 12 matches, it reads 12.
    filters_->chip(0)->setText(QStringLiteral(u"الكل (") + QString::number(shown.size()) + QLatin1Char(')'));
    refreshCount();
    QWidget *host = list_->parentWidget();
    // Tested before the empty case, so that "no matching questions" is not claimed while the
    // answer is still on its way.
    if (loading_) {
      list_->addWidget(busyView(QStringLiteral("pickerLoading"), host));
      return;
    }
    if (shown.isEmpty()) {
      list_->addWidget(caption(QStringLiteral(u"لا توجد أسئلة مطابقة لهذا التصنيف في الوحدة المختارة"), host));
      return;
    }
    for (const OnlineExamQuestion &q : shown) {
      auto *row = new CardFrame(host, 8);
      row->setFill({});
      row->setObjectName(QStringLiteral("bankQuestion_") + q.id);
      auto *line = new QHBoxLayout(row);
      auto *tick = new QCheckBox(row);
      tick->setObjectName(QStringLiteral("tick"));
      const bool already = inExam(q);
      // A question the exam already holds is shown ticked but locked, so it can be neither added
      // twice nor removed from here.
      tick->setChecked(already || picked(q));
      tick->setEnabled(!already);
      line->addWidget(tick);
      auto *texts = new QVBoxLayout;
      QLabel *prompt = label(q.prompt, row, TextRole::label);
      leftToRight(prompt);
      texts->addWidget(prompt);
      QLabel *answer = label(QStringLiteral(u"✓ ") + q.correctAnswer, row);
      setLabelColor(answer, [](const ThemeColors &c) { return c.success; });
      texts->addWidget(answer);
      if (already) texts->addWidget(caption(QStringLiteral(u"مضاف بالفعل للاختبار"), row));
      line->addLayout(texts, 1);
      markRow(row, picked(q));
      list_->addWidget(row);
      // The question is captured by value because the list it came from ends with this function.
      // clicked() is used since toggle() flips the pick: it answers the user's click and not a
      // setChecked() from code.
      connect(tick, &QCheckBox::clicked, this, [this, q, row] {
        toggle(q);
        markRow(row, picked(q));
      });
    }
  }

  // Adds the question or takes it out, by id. It leaves the row to its caller, which repaints that
  // row with markRow().
  void toggle(const OnlineExamQuestion &q) {
    if (inExam(q)) return;
    if (picked(q)) {
      picked_.removeIf([&](const OnlineExamQuestion &p) { return p.id == q.id; });
    } else {
      picked_.append(q);
    }
    refreshCount();
  }

  // The list stays as it is (and where the teacher scrolled it); only the row and the count change.
  // A picked question is tinted and framed in green.
  static void markRow(CardFrame *row, bool isPicked) {
    if (isPicked) {
      row->setFill([](const ThemeColors &c) { return withAlpha(c.success, 0.1); });
      row->setBorder([](const ThemeColors &c) { return c.success; });
    } else {
      row->setFill({});
      row->setBorder({});
    }
  }

  void refreshCount() {
    pickedCount_->setText(QStringLiteral(u"تم تحديد: ") + arabicCount(picked_.size(), arabic_nouns::question));
    add_->setEnabled(!picked_.isEmpty());
  }

  // Draws only from what the list shows at the moment, leaving out questions already picked or
  // held, so pressing the button again adds further ones.
  void pickRandom(int count) {
    QList<OnlineExamQuestion> free;
    for (const OnlineExamQuestion &q : listed())
      if (!picked(q) && !inExam(q)) free.append(q);
    // A Fisher-Yates shuffle: each place, from the last down to 1, is swapped with a random place
    // from 0 up to itself. The bound is i + 1 because bounded() excludes its upper limit; with i =
    // 3 it gives 0 to 3.
    for (qsizetype i = free.size() - 1; i > 0; --i)
      free.swapItemsAt(i, QRandomGenerator::global()->bounded(static_cast<int>(i + 1)));
    // mid() stops at the end of the list, so asking for 5 with 3 free questions adds 3, and with
    // none free adds nothing.
    picked_ += free.mid(0, count);
    refreshList();
  }

  // The unit title follows the unit chosen in the box at this moment, not the units the picks came
  // from; with "all units" chosen it stays empty.
  void finishWithPicked() {
    if (picked_.isEmpty()) return;
    online_exam_sheets::BankPick pick{picked_, {}};
    if (unit_) {
      // The first group's title is only a fallback, replaced by the title of the group whose
      // number matches unit_.
      pick.unitTitle = groups_.isEmpty() ? QString() : groups_.front().unitTitle;
      for (const BankQuestionUnitGroup &g : groups_)
        if (g.unitNumber == *unit_) pick.unitTitle = g.unitTitle;
    }
    BottomSheet::finish(this, pick);
  }

  QString grade_;
  // Empty means all units.
  std::optional<int> unit_;
  QList<BankQuestionUnitGroup> groups_;
  // Kept in the order of picking, which is also the order in which the questions join the exam.
  QList<OnlineExamQuestion> picked_;
  QSet<QString> existingIds_, existingPrompts_;
  // True from the start, so the first refreshList() in the constructor shows the busy view and not
  // the empty note.
  bool loading_ = true;
  QComboBox *grades_ = nullptr;
  QComboBox *units_ = nullptr;
  QLineEdit *search_ = nullptr;
  ChoiceChips *filters_ = nullptr;
  QVBoxLayout *list_ = nullptr;
  QLabel *pickedCount_ = nullptr;
  QPushButton *add_ = nullptr;
};
}  // namespace

namespace online_exam_sheets {
// Gives nothing when the sheet is closed without adding. A returned pick holds at least one
// question, as finishWithPicked() refuses an empty one.
QCoro::Task<std::optional<BankPick>> bankQuestions(QWidget *context, QString bankGradeId,
                                                   QList<OnlineExamQuestion> existing) {
  co_return co_await BottomSheet::show<BankPick>(context,
                                                 new BankPickerSheet(context, std::move(bankGradeId), existing));
}
}  // namespace online_exam_sheets
