#include "study_tools_screens/unit_practice_detail_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/clipboard.h"
#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/progress_accent.h"
#include "platform/ui/tab_accent.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/divider.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/scroll_column.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "services/tts_service.h"
#include "services/user_role_service.h"
#include "study_tools/practice_text.h"
#include "study_tools_screens/practice_widgets.h"
#include "study_tools_screens/study_screen_hooks.h"

namespace {
using practice_widgets::directedLabel;
using practice_widgets::tag;
using practice_widgets::tintedBox;

const QColor kPracticeGreen(ThemeAccents::mint);
const QColor kPracticeRed(ThemeAccents::coral);
const QColor kPracticeAmber(ThemeAccents::gold);
const QColor kPracticeBlue(ThemeAccents::blue);

bool practiceIsTeacher() { return UserRoleService::isTeacher(); }

QLabel *practiceLtr(const QString &text, TextRole role, QWidget *parent, bool selectable = false) {
  auto *label = textLabel(text, role, parent, true);
  label->setLayoutDirection(Qt::LeftToRight);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  if (selectable) label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

QLabel *practiceCentred(const QString &text, const QString &name, QWidget *parent) {
  auto *label = textLabel(text, TextRole::body, parent, true);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

QString practiceText(const Json &map, std::initializer_list<const char *> keys) {
  for (const char *key : keys)
    if (map.is_object() && map.contains(key) && !map[key].is_null()) return json::asText(map[key]);
  return {};
}

int practiceCount(qsizetype n) { return static_cast<int>(n); }
}  // namespace

UnitPracticeDetailPage::UnitPracticeDetailPage(BankGradeInfo gradeInfo, BankUnit unit, QWidget *parent)
    : QWidget(parent), gradeInfo_(std::move(gradeInfo)), unit_(std::move(unit)) {
  setObjectName(QStringLiteral("unitPracticeDetailPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *bar = new PageAppBar(QStringLiteral("Unit %1: %2").arg(unit_.unitNumber).arg(unit_.title), this);
  bar->title()->setLayoutDirection(practice_text::startsWithArabic(unit_.title) ? Qt::RightToLeft : Qt::LeftToRight);
  // The grade under the unit's title is a small amber line on the navy bar.
  setLabelColor(bar->setSubtitle(gradeInfo_.titleAr), [](const ThemeColors &) { return QColor(ThemeAccents::gold); });
  const QString hubId = gradeInfo_.hubId;
  const int n = unit_.unitNumber;
  connect(bar->addAction(QStringLiteral(u"🎮"), QStringLiteral(u"ألعاب ومسابقات هذه الوحدة"),
                         QStringLiteral("gamesAction")),
          &QToolButton::clicked, this, [hubId, n] {
            if (StudyScreenHooks::current().openGames)
              StudyScreenHooks::current().openGames(hubId, n, practiceIsTeacher());
          });
  connect(bar->addAction(QStringLiteral(u"📄"), QStringLiteral(u"كبسولة وشيت مراجعة هذه الوحدة A4"),
                         QStringLiteral("capsuleAction")),
          &QToolButton::clicked, this, [hubId, n] {
            if (StudyScreenHooks::current().openRevisionSheet) StudyScreenHooks::current().openRevisionSheet(hubId, n);
          });
  if (practiceIsTeacher()) {
    connect(bar->addIconAction(QStringLiteral("quiz"),
                               QStringLiteral(u"توليد امتحان رسمي من هذه الوحدة في منشئ الامتحانات"),
                               QStringLiteral("examGeneratorAction")),
            &QToolButton::clicked, this, [this] { openInExamGenerator(); });
  }
  layout->addWidget(bar);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("practiceTabs"));
  tabs_->setUsesScrollButtons(true);
  tabs_->setDocumentMode(true);
  layout->addWidget(tabs_, 1);
  const QStringList titles = {
      QStringLiteral(u"اختياري (%1)").arg(unit_.mcqs.size()),
      QStringLiteral(u"مفردات (%1)").arg(unit_.vocabulary.size()),
      QStringLiteral(u"القصة (%1)").arg(unit_.novelQuestions.size()),
      QStringLiteral(u"مفاهيم ومصطلحات (%1)").arg(unit_.conceptChecks.size() + unit_.terminologyTasks.size()),
      QStringLiteral(u"الامتحان التجريبي الشامل")};
  for (int i = 0; i < titles.size(); ++i) {
    auto *page = new QWidget(tabs_);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    if (i == 0) {
      mcqPanel_ = new QWidget(page);
      auto *panelLayout = new QVBoxLayout(mcqPanel_);
      panelLayout->setContentsMargins(12, 8, 12, 0);
      pageLayout->addWidget(mcqPanel_);
    }
    const ScrollColumn scroll = scrollColumn(page, QMargins(12, 10, 12, 12));
    pageLayout->addWidget(scroll.area, 1);
    scrolls_.push_back(scroll.area);
    columns_.push_back(scroll.column);
    tabs_->addTab(page, titles.at(i));
  }
  setSelectedTabAccent(tabs_, QColor(ThemeAccents::gold));
  AppTheme::onSwitch(this, [this] { rebuild(); });
  rebuild();
}

bool UnitPracticeDetailPage::passesFilter(const QString &focus, const QString &key) {
  const QString f = focus.toLower();
  auto any = [&f](std::initializer_list<const char *> words) {
    for (const char *w : words)
      if (f.contains(QLatin1String(w))) return true;
    return false;
  };
  if (key == QLatin1String("Vocabulary")) return any({"vocab", "collocation", "idiom", "synonym", "term", "meaning"});
  if (key == QLatin1String("Grammar")) return !any({"vocab", "collocation", "idiom", "synonym"});
  return true;
}

std::pair<int, int> UnitPracticeDetailPage::mcqCounts() const {
  QSet<QString> ids;
  for (const BankMcq &q : unit_.mcqs) ids.insert(q.id);
  int answered = 0;
  for (auto it = selectedAnswers_.begin(); it != selectedAnswers_.end(); ++it) answered += ids.contains(it.key());
  int correct = 0;
  for (const BankMcq &q : unit_.mcqs)
    correct += selectedAnswers_.contains(q.id) && selectedAnswers_.value(q.id) == q.answerLabel;
  return {answered, correct};
}

void UnitPracticeDetailPage::chooseOption(const QString &questionId, const QString &label) {
  selectedAnswers_.insert(questionId, label);
  rebuild();
}

void UnitPracticeDetailPage::chooseTrueFalse(const QString &checkId, bool value) {
  trueFalseAnswers_.insert(checkId, value);
  rebuild();
}

void UnitPracticeDetailPage::toggleReveal(const QString &id) {
  if (!revealedIds_.remove(id)) revealedIds_.insert(id);
  rebuild();
}

void UnitPracticeDetailPage::setMcqFilter(const QString &key) {
  mcqFilter_ = key;
  rebuild();
}

void UnitPracticeDetailPage::resetAnswers() {
  selectedAnswers_.clear();
  rebuild();
}

void UnitPracticeDetailPage::rebuild() {
  QList<int> offsets;
  for (QScrollArea *area : scrolls_) offsets << area->verticalScrollBar()->value();
  for (QVBoxLayout *column : columns_) clearLayout(column);
  clearLayout(mcqPanel_->layout());
  fillMcqTab(columns_[0], mcqPanel_);
  fillVocabularyTab(columns_[1]);
  fillNovelTab(columns_[2]);
  fillConceptsTab(columns_[3]);
  fillMockExamTab(columns_[4]);
  for (QVBoxLayout *column : columns_) column->addStretch(1);
  // The lists are built again on every answer; each keeps its place.
  QPointer<UnitPracticeDetailPage> self(this);
  QTimer::singleShot(0, this, [self, offsets] {
    if (!self) return;
    for (int i = 0; i < self->scrolls_.size() && i < offsets.size(); ++i)
      self->scrolls_[i]->verticalScrollBar()->setValue(offsets[i]);
  });
}

void UnitPracticeDetailPage::fillMcqTab(QVBoxLayout *column, QWidget *panelHost) {
  QWidget *host = column->parentWidget();
  if (unit_.mcqs.isEmpty()) {
    panelHost->hide();
    column->addWidget(practiceCentred(QStringLiteral(u"لا توجد أسئلة اختيار من متعدد في هذه الوحدة"),
                                      QStringLiteral("noMcqMessage"), host));
    return;
  }
  auto *panel = panelHost->layout();
  const auto [answered, correct] = mcqCounts();
  const int total = practiceCount(unit_.mcqs.size());
  auto *line = new QHBoxLayout;
  auto *counts =
      textLabel(QStringLiteral(u"أجبت على %1 من %2 • الإجابات الصحيحة: %3").arg(answered).arg(total).arg(correct),
                TextRole::label, panelHost);
  counts->setObjectName(QStringLiteral("mcqCounts"));
  line->addWidget(counts, 1);
  if (answered > 0) {
    auto *retry = new QPushButton(QStringLiteral(u"إعادة المحاولة"), panelHost);
    retry->setObjectName(QStringLiteral("retryButton"));
    applyAccentLook(retry, kPracticeRed, AccentLook::outlined, QStringLiteral("undo"));
    connect(retry, &QPushButton::clicked, this, [this] { resetAnswers(); });
    line->addWidget(retry);
  }
  auto *lineHost = new QWidget(panelHost);
  lineHost->setLayout(line);
  panel->addWidget(lineHost);
  auto *progress = new QProgressBar(panelHost);
  progress->setFixedHeight(6);
  progress->setTextVisible(false);
  progress->setRange(0, total);
  progress->setValue(answered);
  setProgressAccent(progress, QColor(ThemeAccents::mint));
  panel->addWidget(progress);
  const QStringList keys = {QStringLiteral(u"الكل"), QStringLiteral("Vocabulary"), QStringLiteral("Grammar")};
  auto *filters = new ChoiceChips(
      {QStringLiteral(u"جميع الأسئلة"), QStringLiteral(u"المفردات والمصطلحات"), QStringLiteral(u"القواعد والتراكيب")},
      ChoiceChips::Mode::single, panelHost);
  filters->setObjectName(QStringLiteral("mcqFilters"));
  filters->setSelected({static_cast<int>(keys.indexOf(mcqFilter_))});
  connect(filters, &ChoiceChips::selectionChanged, this, [this, keys](const QList<int> &picked) {
    if (!picked.isEmpty()) setMcqFilter(keys.at(picked.first()));
  });
  panel->addWidget(filters);
  panelHost->show();
  int number = 0;
  for (const BankMcq &q : unit_.mcqs)
    if (passesFilter(q.focus, mcqFilter_)) column->addWidget(mcqCard(q, ++number, host));
}

QWidget *UnitPracticeDetailPage::mcqCard(const BankMcq &question, int number, QWidget *parent) {
  const bool answered = selectedAnswers_.contains(question.id);
  const QString chosen = selectedAnswers_.value(question.id);
  const bool right = answered && chosen == question.answerLabel;
  auto *card = new CardFrame(parent, 14);
  card->setObjectName(QStringLiteral("mcqCard"));
  // The questions are English: the card reads left to right, Arabic lines align themselves.
  card->setLayoutDirection(Qt::LeftToRight);
  if (answered) card->setBorder(CardFrame::fixed(right ? kPracticeGreen : kPracticeRed), 2);
  auto *col = new QVBoxLayout(card);
  auto *head = new QHBoxLayout;
  head->setDirection(QBoxLayout::LeftToRight);
  head->addWidget(tag(QStringLiteral("Q%1").arg(number), kPracticeBlue, card));
  if (!question.focus.isEmpty())
    head->addWidget(practiceLtr(question.focus, TextRole::caption, card), 1);
  else
    head->addStretch(1);
  head->addWidget(tag(QStringLiteral("%1 %2")
                          .arg(question.marks)
                          .arg(question.marks == 1 ? QStringLiteral("Mark") : QStringLiteral("Marks")),
                      QColor(ThemeAccents::silver), card));
  col->addLayout(head);
  auto *text = directedLabel(question.q, card, true);
  setTextRole(text, TextRole::label);
  col->addWidget(text);
  const QString id = question.id;
  for (const auto &[label, optionText] : question.options) {
    auto *row = new QPushButton(card);
    row->setObjectName(QStringLiteral("option_") + label);
    QString mark;
    AccentLook look = AccentLook::neutral;
    QColor accent = QColor(ThemeAccents::silver);
    if (answered && label == question.answerLabel) {
      mark = QStringLiteral(u"  ✓");
      look = AccentLook::tinted;
      accent = kPracticeGreen;
    } else if (answered && label == chosen) {
      mark = QStringLiteral(u"  ✗");
      look = AccentLook::tinted;
      accent = kPracticeRed;
    }
    const bool arabic = practice_text::startsWithArabic(optionText);
    row->setText(QStringLiteral("(%1)  %2%3")
                     .arg(label, arabic ? practice_text::formatBidiArabic(optionText) : optionText, mark));
    row->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    setTextOnReadingSide(row, ButtonPadding::roomy);
    applyAccentLook(row, accent, look, {}, 10);
    const QString optionLabel = label;
    connect(row, &QPushButton::clicked, this, [this, id, optionLabel] { chooseOption(id, optionLabel); });
    col->addWidget(row);
  }
  if (answered && !question.explanationAr.isEmpty()) {
    auto *box = tintedBox(kPracticeAmber, card);
    auto *bc = new QVBoxLayout(box);
    bc->addWidget(directedLabel(QStringLiteral(u"💡 التفسير: ") + question.explanationAr, box, true, true));
    col->addWidget(box);
  }
  return card;
}

void UnitPracticeDetailPage::fillVocabularyTab(QVBoxLayout *column) {
  QWidget *host = column->parentWidget();
  if (unit_.vocabulary.isEmpty()) {
    column->addWidget(
        practiceCentred(QStringLiteral(u"لا توجد مفردات مسجلة في هذه الوحدة"), QStringLiteral("noVocabMessage"), host));
    return;
  }
  auto *banner = new QPushButton(
      QStringLiteral(
          u"فتح القاموس الناطق لهذه الوحدة 🔊\nتقسيم بالدروس (1&2، 3&4، 5&6) • نطق صوتي • مشغل تلقائي • بطاقات استذكار"),
      host);
  banner->setObjectName(QStringLiteral("talkingLessonsBanner"));
  applyAccentLook(banner, QColor(ThemeAccents::teal), AccentLook::filled);
  const BankGradeInfo grade = gradeInfo_;
  const BankUnit unit = unit_;
  connect(banner, &QPushButton::clicked, this, [grade, unit] {
    if (StudyScreenHooks::current().openTalkingLessons) StudyScreenHooks::current().openTalkingLessons(grade, unit);
  });
  column->addWidget(banner);
  for (const BankVocab &v : unit_.vocabulary) {
    auto *card = new CardFrame(host, 14);
    card->setObjectName(QStringLiteral("vocabCard"));
    card->setLayoutDirection(Qt::LeftToRight);
    auto *col = new QVBoxLayout(card);
    auto *head = new QHBoxLayout;
    head->setDirection(QBoxLayout::LeftToRight);
    auto *word = practiceLtr(v.word, TextRole::title, card);
    setAccentText(word, QColor(ThemeAccents::blue));
    head->addWidget(word);
    if (!v.partOfSpeech.isEmpty()) head->addWidget(tag(v.partOfSpeech, QColor(ThemeAccents::violet), card));
    head->addStretch(1);
    auto *speak = new QToolButton(card);
    speak->setText(QStringLiteral(u"🔊"));
    speak->setToolTip(QStringLiteral(u"نطق الكلمة بصوت واضح"));
    const QString w = v.word;
    connect(speak, &QToolButton::clicked, this, [w] { runDetached(TtsService::speakWord(w)); });
    auto *copy = new QToolButton(card);
    copy->setObjectName(QStringLiteral("copyWordButton"));
    copy->setText(QStringLiteral(u"📋"));
    copy->setToolTip(QStringLiteral(u"نسخ الكلمة والمثال"));
    const QString clip = v.word + QStringLiteral(u" — ") + v.definitionAr + QLatin1Char('\n') + v.example;
    connect(copy, &QToolButton::clicked, this, [clip, w] {
      Clipboard::setText(clip);
      SnackBar::show(QStringLiteral(u"تم نسخ (") + w + QStringLiteral(u") إلى الحافظة"), SnackBarKind::info, 1000);
    });
    head->addWidget(speak);
    head->addWidget(copy);
    col->addLayout(head);
    col->addWidget(directedLabel(v.definitionAr, card, false, true));
    if (!v.example.isEmpty()) {
      auto *example = practiceLtr(QStringLiteral(u"💬 \"") + v.example + QLatin1Char('"'), TextRole::body, card, true);
      QFont f = example->font();
      f.setItalic(true);
      example->setFont(f);
      col->addWidget(example);
    }
    if (!v.collocations.isEmpty() || !v.synonyms.isEmpty() || !v.antonyms.isEmpty()) {
      auto *tags = new FlowLayout;
      for (const QString &t : v.collocations)
        tags->addWidget(tag(QStringLiteral("Collocation: ") + t, QColor(ThemeAccents::seaTeal), card));
      for (const QString &t : v.synonyms) tags->addWidget(tag(QStringLiteral("Syn: ") + t, kPracticeGreen, card));
      for (const QString &t : v.antonyms) tags->addWidget(tag(QStringLiteral("Ant: ") + t, kPracticeRed, card));
      col->addLayout(tags);
    }
    column->addWidget(card);
  }
}

QWidget *UnitPracticeDetailPage::revealButton(const QString &id, const QString &showText, const QString &hideText,
                                              QWidget *parent) {
  const bool shown = revealedIds_.contains(id);
  auto *button = new QPushButton(shown ? QStringLiteral(u"🙈 ") + hideText : QStringLiteral(u"👁 ") + showText, parent);
  button->setObjectName(QStringLiteral("revealButton"));
  applyAccentLook(button, kPracticeBlue, AccentLook::outlined, {}, 10);
  connect(button, &QPushButton::clicked, this, [this, id] { toggleReveal(id); });
  return button;
}

void UnitPracticeDetailPage::fillNovelTab(QVBoxLayout *column) {
  QWidget *host = column->parentWidget();
  if (!unit_.facts.isEmpty()) {
    auto *box = tintedBox(kPracticeAmber, host);
    auto *bc = new QVBoxLayout(box);
    bc->addWidget(
        textLabel(QStringLiteral(u"📖 أحداث ومحاور الفصل المقررة (") + unit_.chapterTitle + QStringLiteral(u"):"),
                  TextRole::label, box, true));
    for (const QString &fact : unit_.facts)
      bc->addWidget(directedLabel(QStringLiteral(u"• ") + fact, box, false, practice_text::startsWithArabic(fact)));
    column->addWidget(box);
  }
  int number = 0;
  for (const BankNovelQuestion &q : unit_.novelQuestions) {
    auto *card = new CardFrame(host, 14);
    card->setObjectName(QStringLiteral("novelCard"));
    card->setLayoutDirection(Qt::LeftToRight);
    auto *col = new QVBoxLayout(card);
    col->addWidget(tag(QStringLiteral(u"Critical Thinking #%1 • Ch.%2").arg(++number).arg(q.chapter),
                       QColor(ThemeAccents::amber), card),
                   0, Qt::AlignLeft);
    col->addWidget(practiceLtr(q.question, TextRole::label, card, true));
    col->addWidget(revealButton(q.id, QStringLiteral(u"إظهار الإجابة النموذجية والشرح"),
                                QStringLiteral(u"إخفاء الإجابة النموذجية"), card));
    if (revealedIds_.contains(q.id)) {
      auto *box = tintedBox(kPracticeGreen, card);
      auto *bc = new QVBoxLayout(box);
      bc->addWidget(practiceLtr(QStringLiteral(u"✅ Model Answer:\n") + q.modelAnswer, TextRole::body, box, true));
      if (!q.notesAr.isEmpty()) {
        bc->addWidget(new Divider(box));
        bc->addWidget(directedLabel(QStringLiteral(u"💡 توضيح بالعربية: ") + q.notesAr, box, true, true));
      }
      if (!q.assessmentPoints.isEmpty()) {
        bc->addWidget(new Divider(box));
        bc->addWidget(practiceLtr(QStringLiteral(u"📌 Key Assessment Points:"), TextRole::label, box));
        for (const QString &p : q.assessmentPoints)
          bc->addWidget(practiceLtr(QStringLiteral(u"• ") + p, TextRole::body, box));
      }
      col->addWidget(box);
    }
    column->addWidget(card);
  }
}

void UnitPracticeDetailPage::fillConceptsTab(QVBoxLayout *column) {
  QWidget *host = column->parentWidget();
  if (unit_.conceptChecks.isEmpty() && unit_.terminologyTasks.isEmpty()) {
    column->addWidget(practiceCentred(QStringLiteral(u"لا توجد تمارين إضافية في هذا القسم"),
                                      QStringLiteral("noConceptsMessage"), host));
    return;
  }
  if (!unit_.conceptChecks.isEmpty())
    column->addWidget(textLabel(QStringLiteral(u"أولاً: التحقق من دقة المفاهيم اللغوية (Concept Verification)"),
                                TextRole::subtitle, host, true));
  int number = 0;
  for (const BankConceptVerification &check : unit_.conceptChecks) {
    auto *card = new CardFrame(host, 14);
    card->setObjectName(QStringLiteral("conceptCard"));
    card->setLayoutDirection(Qt::LeftToRight);
    auto *col = new QVBoxLayout(card);
    col->addWidget(practiceLtr(QStringLiteral("%1. %2").arg(++number).arg(check.statement), TextRole::label, card));
    const bool hasAnswer = trueFalseAnswers_.contains(check.id);
    auto *buttons = new QHBoxLayout;
    for (const bool value : {true, false}) {
      auto *button = new QPushButton(value ? QStringLiteral(u"True (صحيح)") : QStringLiteral(u"False (خطأ)"), card);
      button->setObjectName(value ? QStringLiteral("trueButton") : QStringLiteral("falseButton"));
      const bool highlight = hasAnswer && value == check.isTrue;
      applyAccentLook(button, highlight ? (check.isTrue ? kPracticeGreen : kPracticeRed) : QColor(ThemeAccents::silver),
                      highlight ? AccentLook::tinted : AccentLook::neutral, {}, 10);
      const QString id = check.id;
      connect(button, &QPushButton::clicked, this, [this, id, value] { chooseTrueFalse(id, value); });
      buttons->addWidget(button);
    }
    col->addLayout(buttons);
    if (hasAnswer) {
      const bool rightChoice = trueFalseAnswers_.value(check.id) == check.isTrue;
      auto *line =
          directedLabel((rightChoice ? QStringLiteral(u"✅ إجابة صحيحة!") : QStringLiteral(u"❌ إجابة غير دقيقة.")) +
                            QLatin1Char(' ') + check.justificationAr,
                        card, false, true);
      line->setObjectName(QStringLiteral("conceptFeedback"));
      setAccentText(line, rightChoice ? kPracticeGreen : kPracticeRed);
      col->addWidget(line);
    }
    column->addWidget(card);
  }
  if (!unit_.terminologyTasks.isEmpty())
    column->addWidget(
        textLabel(QStringLiteral(u"ثانياً: استبدال وإكمال المصطلحات في السياق (Find & Replace / Box Fill)"),
                  TextRole::subtitle, host, true));
  for (const BankTerminologyFindReplace &task : unit_.terminologyTasks) {
    auto *card = new CardFrame(host, 14);
    card->setObjectName(QStringLiteral("terminologyCard"));
    card->setLayoutDirection(Qt::LeftToRight);
    auto *col = new QVBoxLayout(card);
    if (!task.instruction.isEmpty()) {
      auto *instruction = practiceLtr(task.instruction, TextRole::label, card);
      setAccentText(instruction, kPracticeBlue);
      col->addWidget(instruction);
    }
    auto *bank = new FlowLayout;
    for (const QString &w : task.wordBank) bank->addWidget(tag(w, QColor(ThemeAccents::softIndigo), card));
    auto *bankHost = new QWidget(card);
    bankHost->setLayoutDirection(Qt::LeftToRight);
    bankHost->setLayout(bank);
    col->addWidget(bankHost);
    auto *paragraph = new CardFrame(card, 10);
    auto *pc = new QVBoxLayout(paragraph);
    pc->addWidget(practiceLtr(task.paragraph, TextRole::body, paragraph, true));
    col->addWidget(paragraph);
    col->addWidget(revealButton(task.id, QStringLiteral(u"إظهار الفقرة المصوبة والتعليل"),
                                QStringLiteral(u"إخفاء التصويب"), card));
    if (revealedIds_.contains(task.id)) {
      auto *box = tintedBox(kPracticeGreen, card);
      auto *bc = new QVBoxLayout(box);
      bc->addWidget(practiceLtr(task.correctedParagraph, TextRole::body, box, true));
      if (!task.answerKey.isEmpty()) bc->addWidget(new Divider(box));
      for (const auto &key : task.answerKey) {
        auto *fix = practiceLtr(QStringLiteral(u"• ") + key.value(QStringLiteral("inaccurate_word")) +
                                    QStringLiteral(u" ➔ ") + key.value(QStringLiteral("replacement")),
                                TextRole::label, box);
        setAccentText(fix, kPracticeGreen);
        bc->addWidget(fix);
        if (!key.value(QStringLiteral("arabic_reason")).isEmpty())
          bc->addWidget(directedLabel(key.value(QStringLiteral("arabic_reason")), box, false, true));
      }
      col->addWidget(box);
    }
    column->addWidget(card);
  }
}

void UnitPracticeDetailPage::fillMockExamTab(QVBoxLayout *column) {
  QWidget *host = column->parentWidget();
  if (!unit_.mockExam) {
    column->addWidget(practiceCentred(QStringLiteral(u"لا يوجد امتحان تجريبي مسجل لهذه الوحدة"),
                                      QStringLiteral("noMockMessage"), host));
    return;
  }
  const BankMockExam &exam = *unit_.mockExam;
  auto *header = new CardFrame(host, 16);
  header->setObjectName(QStringLiteral("mockHeader"));
  header->setFill([](const ThemeColors &c) { return c.dark ? c.surface : QColor(ThemeAccents::heroNavy); });
  header->setTextColor([](const ThemeColors &) { return QColor(Qt::white); });
  auto *hc = new QVBoxLayout(header);
  hc->addWidget(
      textLabel(QStringLiteral(u"الامتحان التجريبي الشامل للوحدة %1").arg(unit_.unitNumber), TextRole::title, header));
  hc->addWidget(
      StatusChip::filledAccent(QStringLiteral(u"%1 درجة • %2 دقيقة").arg(exam.totalMarks).arg(exam.durationMinutes),
                               kPracticeAmber, header),
      0, Qt::AlignRight);
  for (const QString &i : exam.instructions)
    hc->addWidget(practiceLtr(QStringLiteral(u"• ") + i, TextRole::caption, header));
  if (practiceIsTeacher()) {
    auto *print = new QPushButton(QStringLiteral(u"فتح وتخصيص هذا الامتحان للطباعة في منشئ الامتحانات"), header);
    print->setObjectName(QStringLiteral("printMockButton"));
    applyAccentLook(print, kPracticeAmber, AccentLook::filled, QStringLiteral("print"));
    connect(print, &QPushButton::clicked, this, [this] { openInExamGenerator(); });
    hc->addWidget(print);
  }
  column->addWidget(header);
  for (const Json &section : exam.sections) column->addWidget(mockSectionCard(section, host));
}

QWidget *UnitPracticeDetailPage::mockSectionCard(const Json &section, QWidget *parent) {
  const QString id = practiceText(section, {"id"});
  QString title = practiceText(section, {"title", "name"});
  if (title.isEmpty()) title = QStringLiteral("Section");
  auto *card = new CardFrame(parent, 14);
  card->setObjectName(QStringLiteral("mockSection"));
  card->setLayoutDirection(Qt::LeftToRight);
  auto *col = new QVBoxLayout(card);
  auto *head = new QHBoxLayout;
  head->setDirection(QBoxLayout::LeftToRight);
  head->addWidget(practiceLtr(id.isEmpty() ? title : QStringLiteral("Section ") + id + QStringLiteral(": ") + title,
                              TextRole::subtitle, card),
                  1);
  const QString marks = practiceText(section, {"total_marks"});
  if (!marks.isEmpty()) head->addWidget(tag(marks + QStringLiteral(" Marks"), kPracticeGreen, card));
  col->addLayout(head);
  if (section.contains("passage") && section["passage"].is_object() && section["passage"].contains("text")) {
    auto *box = new CardFrame(card, 10);
    auto *bc = new QVBoxLayout(box);
    bc->addWidget(practiceLtr(QStringLiteral(u"📄 Read the following passage carefully:"), TextRole::label, box));
    bc->addWidget(practiceLtr(json::asText(section["passage"]["text"]), TextRole::body, box, true));
    col->addWidget(box);
  }
  if (section.contains("questions") && section["questions"].is_array()) {
    int number = 0;
    for (const Json &q : section["questions"]) {
      ++number;
      if (!q.is_object()) continue;
      if (q.contains("options") && (q["options"].is_object() || q["options"].is_array())) {
        Json copy = q;
        copy["id"] =
            json::toStd(q.contains("id") && !q["id"].is_null() ? json::asText(q["id"])
                                                               : QStringLiteral("MOCK-%1-%2").arg(id).arg(number));
        col->addWidget(mcqCard(BankMcq::fromJson(copy), number, card));
      } else {
        col->addWidget(mockOpenQuestion(q, id, number, card));
      }
    }
  }
  return card;
}

QWidget *UnitPracticeDetailPage::mockOpenQuestion(const Json &question, const QString &sectionId, int number,
                                                  QWidget *parent) {
  QString id = practiceText(question, {"id"});
  if (!question.contains("id")) id = QStringLiteral("MOCK-OPEN-%1-%2").arg(sectionId).arg(number);
  // The banks' true/false items carry a statement and its truth instead of a question and answer.
  const QString text = practiceText(question, {"q", "question", "prompt", "question_text", "statement"});
  QString answer = practiceText(question, {"model_answer", "answer"});
  if (answer.isEmpty() && question.contains("is_true") && question["is_true"].is_boolean())
    answer = question["is_true"].get<bool>() ? QStringLiteral("True") : QStringLiteral("False");
  const QString direction = practiceText(question, {"direction"});
  const QString marks = practiceText(question, {"marks"});
  const bool questionArabic = direction == QLatin1String("ar_to_en") || practice_text::startsWithArabic(text);
  const bool answerArabic = direction == QLatin1String("en_to_ar") || practice_text::startsWithArabic(answer);
  auto *box = new QWidget(parent);
  box->setObjectName(QStringLiteral("mockOpenQuestion"));
  auto *col = new QVBoxLayout(box);
  col->setContentsMargins(0, 6, 0, 6);
  auto *head = new QHBoxLayout;
  head->setDirection(QBoxLayout::LeftToRight);
  head->addWidget(tag(QStringLiteral("Q%1").arg(number), kPracticeBlue, box));
  if (!direction.isEmpty()) {
    const QString label = direction == QLatin1String("en_to_ar")   ? QStringLiteral("Translate into Arabic")
                          : direction == QLatin1String("ar_to_en") ? QStringLiteral("Translate into English")
                                                                   : direction;
    auto *asked = practiceLtr(label, TextRole::caption, box);
    asked->setObjectName(QStringLiteral("mockDirection"));
    setAccentText(asked, kPracticeBlue);
    head->addWidget(asked);
  }
  head->addStretch(1);
  if (!marks.isEmpty()) {
    auto *worth = practiceLtr(QStringLiteral("[") + marks + QStringLiteral(" Marks]"), TextRole::caption, box);
    worth->setObjectName(QStringLiteral("mockMarks"));
    setAccentText(worth, kPracticeGreen);
    head->addWidget(worth);
  }
  col->addLayout(head);
  col->addWidget(questionArabic ? directedLabel(text, box, true, true) : practiceLtr(text, TextRole::body, box, true));
  if (!answer.isEmpty()) {
    col->addWidget(
        revealButton(id, QStringLiteral(u"إظهار نموذج الإجابة المعتمدة"), QStringLiteral(u"إخفاء نموذج الإجابة"), box));
    if (revealedIds_.contains(id)) {
      auto *green = tintedBox(kPracticeGreen, box);
      auto *gc = new QVBoxLayout(green);
      gc->addWidget(answerArabic ? directedLabel(answer, green, true, true)
                                 : practiceLtr(answer, TextRole::body, green, true));
      col->addWidget(green);
    }
  }
  return box;
}

void UnitPracticeDetailPage::openInExamGenerator() {
  if (!practiceIsTeacher()) return;
  if (const auto &open = StudyScreenHooks::current().openExamGenerator)
    open(gradeInfo_.examEngineGradeId(), unit_.unitNumber);
}

#include "moc_unit_practice_detail_page.cpp"
