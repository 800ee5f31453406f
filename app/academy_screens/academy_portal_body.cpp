// The loaded academy's body: the teacher's header, the portal's notice, and the page of the
// selected tab (home, tools, content).
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "academy/academy_link.h"
#include "academy_screens/academy_widgets.h"
#include "academy_screens/teacher_academy_portal_page.h"
#include "online_exam_screens/online_exam_feed_card.h"
#include "online_exams/online_exam_summary.h"
#include "platform/core/detached_task.h"
#include "academy_screens/academy_screens_log.h"
#include "platform/core/number_forms.h"
#include "platform/core/typed_link.h"
#include "platform/ui/link_opener.h"
#include "platform/ui/accent_button_look.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/flat_button.h"
#include "platform/ui/note_label.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/icons.h"
#include "platform/ui/scroll_column.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"

namespace {
const QColor kBodyGreen(ThemeAccents::emerald);
const QColor kBodyAmber(ThemeAccents::amber);

// A half rounds upwards.
QString bodyPercent(double value) {
  return QString::number(static_cast<long long>(std::floor(value + 0.5))) + QStringLiteral("%");
}

// The teacher's text: opened only as an https address, and a stored one that is none says why.
void bodyOpenLink(const QString &what, const QString &text) {
  link_opener::open(typed_link::web(what, text), QStringLiteral(u"تعذر فتح الرابط"));
}

}  // namespace

QWidget *TeacherAcademyPortalPage::academyBody() {
  const ScrollingPage scroll = scrollingPage(this, QMargins(14, 14, 14, 14));
  QWidget *page = scroll.page;
  scroll.column->setSpacing(12);
  scroll.column->addWidget(teacherHeader(false));
  if (!message_.isEmpty()) scroll.column->addWidget(academy_ui::messageBox(message_, true, page));
  // The desktop's pull-to-refresh: a reload that remembers nothing.
  auto *reload = flatButton(QStringLiteral(u"↻ تحديث"), page);
  reload->setObjectName(QStringLiteral("academyReload"));
  connect(reload, &QPushButton::clicked, this, [this] { runDetached(loadAcademy(reloadSlug(), codeText_, false)); });
  scroll.column->addWidget(reload, 0, Qt::AlignLeft);
  QWidget *shown = selectedTab_ == 1 ? toolsPage() : selectedTab_ == 2 ? contentPage() : homePage();
  scroll.column->addWidget(shown);
  scroll.column->addStretch(1);
  return page;
}

QWidget *TeacherAcademyPortalPage::homePage() {
  auto *page = new QWidget;
  page->setObjectName(QStringLiteral("academyHomePage"));
  auto *column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  const QColor color = state_.screenColor();
  if (state_.flag(QStringLiteral("enableStudentPortal")))
    column->addWidget(state_.portal ? personalCard() : inlineLogin());
  const QString liveTitle = state_.configText("liveClassTitle");
  const QString liveUrl = state_.configText("liveClassUrl");
  if (state_.flag(QStringLiteral("enableLiveClass"), false) && (!liveTitle.isEmpty() || !liveUrl.isEmpty())) {
    auto *live = new CardFrame(page, 16);
    live->setObjectName(QStringLiteral("academyLiveClass"));
    live->setBorder(CardFrame::fixed(kBodyGreen, 0.5));
    auto *l = new QVBoxLayout(live);
    auto *head = new QHBoxLayout;
    head->addWidget(textLabel(QStringLiteral(u"🎥 الحصة المباشرة القادمة"), TextRole::subtitle, live));
    if (const QString time = state_.configText("liveClassTime"); !time.isEmpty())
      head->addWidget(captionLabel(time, live));
    head->addStretch(1);
    l->addLayout(head);
    l->addWidget(textLabel(liveTitle.isEmpty() ? QStringLiteral(u"حصة شرح ومراجعة مباشرة") : liveTitle, TextRole::body,
                           live, true));
    // Only an https address becomes a button: the link is the teacher's text.
    if (!liveUrl.isEmpty() && !academy_link::safeWebLink(liveUrl).isEmpty()) {
      auto *join = new QPushButton(QStringLiteral(u"▶ انضم للفصل المباشر الآن"), live);
      join->setObjectName(QStringLiteral("academyJoinLive"));
      applyAccentLook(join, kBodyGreen, AccentLook::filled);
      connect(join, &QPushButton::clicked, this,
              [liveUrl] { bodyOpenLink(QStringLiteral(u"رابط البث المباشر"), liveUrl); });
      l->addWidget(join);
    }
    column->addWidget(live);
  }
  if (state_.flag(QStringLiteral("showPosts")) && !state_.notes.isEmpty()) {
    auto *news = new CardFrame(page, 16);
    news->setObjectName(QStringLiteral("academyLatestPost"));
    auto *n = new QVBoxLayout(news);
    QLabel *title = textLabel(QStringLiteral(u"📣 آخر إعلان من المعلم"), TextRole::subtitle, news);
    setLabelColor(title, [color](const ThemeColors &c) { return c.dark ? c.onSurface : color; });
    n->addWidget(title);
    n->addWidget(textLabel(state_.notes.first().text, TextRole::body, news, true));
    column->addWidget(news);
  }
  return page;
}

QWidget *TeacherAcademyPortalPage::personalCard() {
  const AcademyPortal &p = *state_.portal;
  const QColor color = state_.screenColor();
  auto *card = new CardFrame(nullptr, 16);
  card->setObjectName(QStringLiteral("academyPersonalCard"));
  card->setBorder(CardFrame::fixed(color, 0.4));
  auto *column = new QVBoxLayout(card);
  auto *top = new QHBoxLayout;
  auto *who = new QVBoxLayout;
  QLabel *hello = textLabel(QStringLiteral(u"مرحباً يا ") + p.name, TextRole::title, card, true);
  setLabelColor(hello, [color](const ThemeColors &c) { return c.dark ? QColor(Qt::white) : color; });
  who->addWidget(hello);
  QStringList place;
  for (const QString &value : {p.gradeLabel, p.groupName}) {
    if (!value.isEmpty()) place << value;
  }
  if (!place.isEmpty()) who->addWidget(captionLabel(place.join(QStringLiteral(" • ")), card));
  top->addLayout(who, 1);
  top->addWidget(academy_ui::pill(p.studentCode, color, card));
  column->addLayout(top);

  auto *pills = new FlowLayout;
  pills->addWidget(academy_ui::pill(QStringLiteral(u"📘 وصلنا في المنهج: الوحدة ") +
                                        QString::number(state_.studentUnitNumber()) + QStringLiteral(u" — الدرس ") +
                                        QString::number(state_.studentLessonNumber()),
                                    color, card));
  if (state_.flag(QStringLiteral("showStudentFees"), false)) {
    const QString fee = p.feeStatus;
    if (fee == QLatin1String("paid"))
      pills->addWidget(academy_ui::pill(QStringLiteral(u"✔ اشتراك الشهر: مدفوع"), kBodyGreen, card));
    if (fee == QLatin1String("due"))
      pills->addWidget(academy_ui::pill(QStringLiteral(u"⏰ اشتراك الشهر: متبقي"), kBodyAmber, card));
  }
  if (state_.flag(QStringLiteral("showStudentRank"))) {
    for (const QString &badge : p.badges)
      pills->addWidget(academy_ui::pill(QStringLiteral("🏅 ") + badge, kBodyGreen, card));
  }
  column->addLayout(pills);

  auto *grid = new QGridLayout;
  int cell = 0;
  const auto add = [&](QWidget *box) {
    grid->addWidget(box, cell / 2, cell % 2);
    ++cell;
  };
  if (state_.flag(QStringLiteral("showStudentAttendance"))) {
    const double attendance = p.attendancePercent;
    QWidget *box = academy_ui::kpiBox(QStringLiteral(u"نسبة الحضور"), bodyPercent(attendance),
                                      attendance >= 85 ? kBodyGreen : kBodyAmber, card);
    box->setObjectName(QStringLiteral("academyAttendance"));
    add(box);
  }
  if (state_.flag(QStringLiteral("showStudentGrades"))) {
    const bool none = !p.hasGrades;
    QWidget *box = academy_ui::kpiBox(QStringLiteral(u"متوسط الدرجات"),
                                      none ? QStringLiteral(u"—") : bodyPercent(p.averageScorePercent), color, card);
    box->setObjectName(QStringLiteral("academyAverage"));
    add(box);
  }
  if (state_.flag(QStringLiteral("showStudentRank"))) {
    add(academy_ui::kpiBox(QStringLiteral(u"نقاط التميز"), QStringLiteral("+") + QString::number(p.bonusPoints),
                           QColor(ThemeAccents::darkAmber), card));
    add(academy_ui::kpiBox(QStringLiteral(u"ترتيبك بالمجموعة"), number_forms::rank(p.groupRank, p.groupSize), color,
                           card));
  }
  column->addLayout(grid);
  if (state_.flag(QStringLiteral("showStudentNote"))) {
    if (const QString note = p.teacherNote; !note.isEmpty()) {
      auto *box = new NoteLabel(QStringLiteral(u"رسالة المستر: ") + note, card);
      box->setAccent(color);
      column->addWidget(box);
    }
  }
  return card;
}

QWidget *TeacherAcademyPortalPage::inlineLogin() {
  const QColor color = state_.screenColor();
  auto *card = new CardFrame(nullptr, 16);
  card->setObjectName(QStringLiteral("academyInlineLogin"));
  auto *column = new QVBoxLayout(card);
  column->addWidget(
      textLabel(QStringLiteral(u"🪪 سجّل بكود الطالب لعرض حضورك ودرجاتك وصفك فقط"), TextRole::label, card, true));
  auto *row = new QHBoxLayout;
  auto *code = new QLineEdit(codeText_, card);
  code->setPlaceholderText(QStringLiteral("ST-4821"));
  code->setLayoutDirection(Qt::LeftToRight);
  code->setProperty("keepsDirection", true);
  connect(code, &QLineEdit::textEdited, this, [this](const QString &t) { codeText_ = t; });
  row->addWidget(code, 1);
  auto *enter = new QPushButton(QStringLiteral(u"دخول"), card);
  enter->setObjectName(QStringLiteral("academyInlineEnter"));
  applyAccentLook(enter, color, AccentLook::filled);
  connect(enter, &QPushButton::clicked, this, [this] { runDetached(loadAcademy(reloadSlug(), codeText_, true)); });
  row->addWidget(enter);
  column->addLayout(row);
  return card;
}

QWidget *TeacherAcademyPortalPage::toolsPage() {
  auto *page = new QWidget;
  page->setObjectName(QStringLiteral("academyToolsPage"));
  auto *column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  const QList<AcademyTool> tools = state_.tools();
  if (tools.isEmpty()) return page;
  column->addWidget(textLabel(state_.portal ? QStringLiteral(u"✨ ألعاب وأدوات صفك (الوحدة ") +
                                                  QString::number(state_.studentUnitNumber()) + QStringLiteral(")")
                                            : QStringLiteral(u"✨ الألعاب وأدوات المذاكرة التفاعلية"),
                              TextRole::subtitle, page, true));
  const auto tile = [this](const AcademyTool &tool, bool banner) {
    auto *button = new QPushButton;
    button->setObjectName(banner ? QStringLiteral("academyToolBanner") : QStringLiteral("academyTool_") + tool.key);
    button->setProperty("toolKey", tool.key);
    button->setIcon(Icons::icon(tool.icon, banner ? QColor(Qt::white) : academy_ui::readableAccent(tool.color), 28));
    button->setIconSize(QSize(28, 28));
    button->setText(tool.title + QStringLiteral("\n") + tool.sub + (banner ? QStringLiteral(u"   ▶ ابدأ") : QString()));
    button->setMinimumHeight(banner ? 84 : 72);
    if (banner) {
      setButtonGradient(button,
                        {.stops = {state_.screenColor(), QColor(ThemeAccents::nightIndigo)}, .readingSide = true});
    } else {
      applyAccentLook(button, academy_ui::readableAccent(tool.color), AccentLook::tinted, {}, 16);
    }
    const QString key = tool.key;
    connect(button, &QPushButton::clicked, this, [this, key] { openLearningTool(key); });
    return button;
  };
  int from = 0;
  if (tools.size() % 2 == 1) {
    column->addWidget(tile(tools.first(), true));
    from = 1;
  }
  auto *grid = new QGridLayout;
  for (int i = from; i < tools.size(); ++i) grid->addWidget(tile(tools[i], false), (i - from) / 2, (i - from) % 2);
  column->addLayout(grid);
  return page;
}

QWidget *TeacherAcademyPortalPage::contentPage() {
  auto *page = new QWidget;
  page->setObjectName(QStringLiteral("academyContentPage"));
  auto *column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  const QList<OnlineExamSummary> exams = state_.shownExams(showAllGrades_);
  const QList<AcademyNote> notes = state_.shownNotes(showAllGrades_);
  auto *segments =
      new ChoiceChips({QStringLiteral(u"الاختبارات (") + QString::number(exams.size()) + QStringLiteral(")"),
                       QStringLiteral(u"المذكرات (") + QString::number(notes.size()) + QStringLiteral(")")},
                      ChoiceChips::Mode::single, page);
  segments->setObjectName(QStringLiteral("academyContentSegments"));
  segments->fillWidthEqually();
  segments->setSelected({contentSegment_});
  connect(segments, &ChoiceChips::selectionChanged, this, [this](const QList<int> &indexes) {
    if (indexes.isEmpty()) return;
    contentSegment_ = indexes.first();
    QMetaObject::invokeMethod(
        this, [this] { setSelectedTab(2); }, Qt::QueuedConnection);
  });
  column->addWidget(segments);
  if (state_.portal) {
    auto *filter =
        flatButton(showAllGrades_ ? QStringLiteral(u"تصفية لصفي فقط") : QStringLiteral(u"عرض كل الصفوف"), page);
    filter->setObjectName(QStringLiteral("academyGradeFilter"));
    connect(filter, &QPushButton::clicked, this, [this] {
      showAllGrades_ = !showAllGrades_;
      QMetaObject::invokeMethod(
          this, [this] { setSelectedTab(2); }, Qt::QueuedConnection);
    });
    column->addWidget(filter, 0, Qt::AlignLeft);
  }
  const auto empty = [page, column](const QString &text) {
    QLabel *label = captionLabel(text, page, true);
    label->setObjectName(QStringLiteral("academyContentEmpty"));
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
  };
  if (contentSegment_ == 1) {
    if (!state_.flag(QStringLiteral("showNotes")) || notes.isEmpty()) {
      empty(QStringLiteral(u"لا توجد مذكرات مرفقة لهذا الصف حالياً."));
    } else {
      for (const AcademyNote &note : notes) {
        auto *row = new QPushButton(page);
        row->setObjectName(QStringLiteral("academyNote"));
        const QString link = note.pdfLink;
        QString text = QStringLiteral("📄 ") + note.pdfTitle;
        if (note.targetGrade) text += QStringLiteral("\n") + *note.targetGrade;
        row->setText(text);
        applyAccentLook(row, AppTheme::current().danger, AccentLook::neutral, {}, 12);
        connect(row, &QPushButton::clicked, this, [link] { bodyOpenLink(QStringLiteral(u"رابط المذكرة"), link); });
        column->addWidget(row);
      }
    }
  } else if (!state_.flag(QStringLiteral("showExams")) || exams.isEmpty()) {
    empty(QStringLiteral(u"لا توجد اختبارات إلكترونية منشورة لهذا الصف حالياً."));
  } else {
    for (const OnlineExamSummary &exam : exams) column->addWidget(new OnlineExamFeedCard(exam, false, page));
  }
  return page;
}
