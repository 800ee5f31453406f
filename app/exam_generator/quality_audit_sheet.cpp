/*
 * Shows a quality report as a sheet: a summary box with the repair button, then either a success
 * message or one card per issue. The show functions make sure an exam exists, validate it if no
 * report was given, and open the sheet. The report is read only while the sheet is being built, so
 * the sheet is a snapshot and does not follow later edits. The repair writes the grade's official
 * values into the exam and the page's text fields, then closes the sheet.
 */
#include "exam_generator/quality_audit_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "exam_document/exam_blueprint_registry.h"
#include "exam_generator/ai_exam_generator_page_state.h"
#include "platform/core/arabic_count.h"
#include "platform/ui/app_theme.h"
#include "platform/core/bidi_text.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/icons.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

namespace {
QLabel *line(const QString &text, QWidget *parent, TextRole role = TextRole::body) {
  auto *label = new QLabel(text, parent);
  label->setWordWrap(true);
  setTextRole(label, role);
  return label;
}

// The state is a pointer to a StatusColors member rather than a colour, so one helper serves
// success, error and warning cards alike.
QFrame *tintedCard(StatusRole StatusColors::*state, const QString &name, QWidget *parent) {
  auto *card = new CardFrame(parent);
  card->setObjectName(name);
  card->setStatus(state);
  return card;
}
}  // namespace

// The page must hold an exam here, since buildSummary dereferences it without a test. The report
// need not outlive the constructor: its texts go into labels and no reference to it is kept.
QualityAuditSheet::QualityAuditSheet(AiExamGeneratorPageState &page, const ExamQualityReport &report, QWidget *parent)
    : ExamScrollSheet(QStringLiteral(u"تدقيق المواصفات الوزارية 2026/2027"), parent), page_(&page) {
  setObjectName(QStringLiteral("qualityAuditSheet"));
  const bool valid = report.isValid();
  // The colour function captures the plain bool, not the report, because it may be called again
  // with other theme colours after the report is gone.
  setTitleIcon(valid ? QStringLiteral("verified_user") : QStringLiteral("assignment"), [valid](const ThemeColors &c) {
    const StatusColors status = statusColors(c.dark);
    return valid ? status.success.accent : status.error.accent;
  });
  body()->addWidget(buildSummary(report));
  if (report.isValid()) {
    const StatusRole ok = statusColors(AppTheme::isDark()).success;
    auto *check = new QLabel(this);
    check->setPixmap(Icons::pixmap(QStringLiteral("check_circle"), ok.accent, 56));
    check->setAlignment(Qt::AlignCenter);
    body()->addWidget(check);
    auto *headline =
        line(QStringLiteral(u"الامتحان مطابق 100% لضوابط وزارة التربية والتعليم"), this, TextRole::subtitle);
    headline->setObjectName(QStringLiteral("auditSuccessLine"));
    headline->setAlignment(Qt::AlignCenter);
    body()->addWidget(headline);
    auto *details =
        line(QStringLiteral(u"لا يوجد أسئلة ترجمة • العناصر مرقمة • الاستماع مجهز بفراغات ومربعات • الدرجات مطابقة (") +
                 arabicCount(report.currentTotal, arabic_nouns::mark) + QStringLiteral(u")"),
             this);
    setStyleRole(details, StyleRole::secondaryText);
    details->setAlignment(Qt::AlignCenter);
    body()->addWidget(details);
  } else {
    // Cards follow the order of the report's list and appear only when the report is not valid.
    for (const ExamQualityIssue &issue : report.issues) body()->addWidget(buildIssueCard(issue));
  }
  body()->addStretch(1);
}

QWidget *QualityAuditSheet::buildSummary(const ExamQualityReport &report) {
  const StatusColors status = statusColors(AppTheme::isDark());
  const StatusRole &role = report.isValid() ? status.success : status.error;
  QFrame *box = tintedCard(report.isValid() ? &StatusColors::success : &StatusColors::error,
                           QStringLiteral("auditSummary"), this);
  auto *row = new QHBoxLayout(box);
  row->setContentsMargins(12, 10, 12, 10);
  auto *texts = new QVBoxLayout;
  // The blueprint is chosen by the exam's grade, and supplies the stage name, grade name and
  // allowed time, while both totals come from the report.
  const ExamBlueprint &blueprint = ExamBlueprintRegistry::getBlueprint(page_->exam()->unit.gradeId);
  texts->addWidget(
      line(QStringLiteral(u"المرحلة: ") + blueprint.stageNameAr + QStringLiteral(" • ") + blueprint.gradeNameAr, box,
           TextRole::label));
  // The allowed time is isolated as left-to-right text so that its parts keep their order inside
  // the Arabic line.
  auto *totals = line(QStringLiteral(u"المجموع: ") + QString::number(report.currentTotal) + QStringLiteral(u" من ") +
                          arabicCount(report.requiredTotal, arabic_nouns::mark) + QStringLiteral(u" • زمن الإجابة: ") +
                          bidi::isolateLeftToRight(blueprint.timeAllowed),
                      box);
  totals->setObjectName(QStringLiteral("auditTotals"));
  texts->addWidget(totals);
  row->addLayout(texts, 1);
  restore_ = new QPushButton(QStringLiteral(u"استعادة التوزيع الوزاري"), box);
  restore_->setObjectName(QStringLiteral("auditRestoreButton"));
  restore_->setCursor(Qt::PointingHandCursor);
  setButtonFill(restore_, role.accent, AppTheme::current().onBrand, 8);
  restore_->setIcon(Icons::icon(QStringLiteral("refresh"), AppTheme::current().onBrand, 18));
  // The sheet closes after the repair instead of refreshing, as its totals and issues describe the
  // exam before it. If the page is already gone, the click just closes the sheet.
  connect(restore_, &QPushButton::clicked, this, [this] {
    if (page_) restoreOfficialMarks(*page_);
    BottomSheet::dismiss(this);
  });
  row->addWidget(restore_, 0, Qt::AlignVCenter);
  return box;
}

QWidget *QualityAuditSheet::buildIssueCard(const ExamQualityIssue &issue) {
  const StatusColors status = statusColors(AppTheme::isDark());
  // Two looks cover all severities: whatever is not an error is drawn as a warning.
  const bool error = issue.severity == ExamIssueSeverity::error;
  const StatusRole &role = error ? status.error : status.warning;
  QFrame *card = tintedCard(error ? &StatusColors::error : &StatusColors::warning,
                            error ? QStringLiteral("auditErrorCard") : QStringLiteral("auditWarningCard"), this);
  auto *row = new QHBoxLayout(card);
  row->setContentsMargins(12, 10, 12, 10);
  auto *icon = new QLabel(card);
  icon->setPixmap(Icons::pixmap(error ? QStringLiteral("error") : QStringLiteral("info"), role.accent, 22));
  row->addWidget(icon, 0, Qt::AlignTop);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(3);
  texts->addWidget(line(issue.titleAr, card, TextRole::label));
  texts->addWidget(line(issue.detail, card));
  QLabel *hint = line(QStringLiteral(u"الحل: ") + issue.fixHint, card);
  QFont italic;  // italic only: the family and size stay the theme's
  italic.setItalic(true);
  hint->setFont(italic);
  texts->addWidget(hint);
  row->addLayout(texts, 1);
  return card;
}

void QualityAuditSheet::restoreOfficialMarks(AiExamGeneratorPageState &page) {
  if (!page.exam()) return;
  page.editExam([&](EditableExamState &exam) {
    // The specifications go first because the next two lines read what they set: the header line
    // and total are copied from the exam into the page's text fields. In the other order the
    // fields would show the old values beside the new marks.
    exam.applyStageSpecifications();
    page.setText(ExamPageText::gradeHeader, exam.gradeHeaderEn);
    page.setText(ExamPageText::totalMarks, QString::number(exam.totalMarks));
  });
}

namespace exam_generator {
void showQualityAuditModal(AiExamGeneratorPageState &page, QWidget *host, const ExamQualityReport &report) {
  // Tested before the sheet is constructed, because its summary reads the exam at once.
  if (!page.exam()) return;
  ExamScrollSheet::open(host, new QualityAuditSheet(page, report));
}

void showQualityAuditOfCurrentExam(AiExamGeneratorPageState &page, QWidget *host) {
  // This test is needed although showQualityAuditModal has its own: the exam is dereferenced for
  // the validator before that function is entered.
  if (!page.exam()) return;
  showQualityAuditModal(page, host, ExamQualityValidator::validate(*page.exam()));
}
}  // namespace exam_generator

#include "moc_quality_audit_sheet.cpp"
