#include "exam_generator/quality_audit_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "exam_document/exam_blueprint_registry.h"
#include "exam_generator/ai_exam_generator_page_state.h"
#include "platform/ui/app_theme.h"
#include "platform/core/bidi_text.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/icons.h"
#include "platform/ui/status_colors.h"

namespace {
QLabel *line(const QString &text, QWidget *parent, const QString &style = {}) {
  auto *label = new QLabel(text, parent);
  label->setWordWrap(true);
  if (!style.isEmpty()) label->setStyleSheet(style);
  return label;
}

QFrame *tintedCard(const StatusRole &role, const QString &name, QWidget *parent) {
  auto *card = new QFrame(parent);
  card->setObjectName(name);
  card->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }"
                                     "#%1 QLabel { color: %4; background: transparent; border: none; }")
                          .arg(name, role.container.name(), role.accent.name(), role.onContainer.name()));
  return card;
}
}  // namespace

QualityAuditSheet::QualityAuditSheet(AiExamGeneratorPageState &page, const ExamQualityReport &report, QWidget *parent)
    : ExamScrollSheet(QStringLiteral(u"تدقيق المواصفات الوزارية 2026/2027"), parent), page_(&page) {
  setObjectName(QStringLiteral("qualityAuditSheet"));
  body()->addWidget(buildSummary(report));
  if (report.isValid()) {
    const StatusRole ok = statusColors(AppTheme::isDark()).success;
    auto *check = new QLabel(this);
    check->setPixmap(Icons::pixmap(QStringLiteral("check_circle"), ok.accent, 56));
    check->setAlignment(Qt::AlignCenter);
    body()->addWidget(check);
    auto *headline = line(QStringLiteral(u"الامتحان مطابق 100% لضوابط وزارة التربية والتعليم"), this,
                          QStringLiteral("font-weight: bold; font-size: 15px;"));
    headline->setObjectName(QStringLiteral("auditSuccessLine"));
    headline->setAlignment(Qt::AlignCenter);
    body()->addWidget(headline);
    auto *details = line(QStringLiteral(u"لا يوجد أسئلة ترجمة • العناصر مرقمة • الاستماع مجهز بفراغات ومربعات • الدرجات مطابقة (") +
                             QString::number(report.currentTotal) + QStringLiteral(u" درجة)"),
                         this);
    details->setProperty("role", QStringLiteral("secondaryText"));
    details->setAlignment(Qt::AlignCenter);
    body()->addWidget(details);
  } else {
    for (const ExamQualityIssue &issue : report.issues) body()->addWidget(buildIssueCard(issue));
  }
  body()->addStretch(1);
}

QWidget *QualityAuditSheet::buildSummary(const ExamQualityReport &report) {
  const StatusColors status = statusColors(AppTheme::isDark());
  const StatusRole &role = report.isValid() ? status.success : status.error;
  QFrame *box = tintedCard(role, QStringLiteral("auditSummary"), this);
  auto *row = new QHBoxLayout(box);
  row->setContentsMargins(12, 10, 12, 10);
  auto *icon = new QLabel(box);
  icon->setPixmap(Icons::pixmap(report.isValid() ? QStringLiteral("verified_user") : QStringLiteral("error"), role.accent, 28));
  row->addWidget(icon, 0, Qt::AlignTop);
  auto *texts = new QVBoxLayout;
  const ExamBlueprint &blueprint = ExamBlueprintRegistry::getBlueprint(page_->exam()->unit.gradeId);
  texts->addWidget(line(QStringLiteral(u"المرحلة: ") + blueprint.stageNameAr + QStringLiteral(" • ") + blueprint.gradeNameAr,
                        box, QStringLiteral("font-weight: bold;")));
  auto *totals = line(QStringLiteral(u"المجموع: ") + QString::number(report.currentTotal) + QStringLiteral(u" من ") +
                          QString::number(report.requiredTotal) + QStringLiteral(u" درجة • زمن الإجابة: ") +
                          bidi::isolateLeftToRight(blueprint.timeAllowed),
                      box);
  totals->setObjectName(QStringLiteral("auditTotals"));
  texts->addWidget(totals);
  row->addLayout(texts, 1);
  restore_ = new QPushButton(QStringLiteral(u"استعادة التوزيع الوزاري"), box);
  restore_->setObjectName(QStringLiteral("auditRestoreButton"));
  restore_->setCursor(Qt::PointingHandCursor);
  restore_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px;"
                                         " padding: 6px 12px; font-weight: bold; }")
                              .arg(role.accent.name()));
  connect(restore_, &QPushButton::clicked, this, [this] {
    if (page_) restoreOfficialMarks(*page_);
    BottomSheet::dismiss(this);
  });
  row->addWidget(restore_, 0, Qt::AlignVCenter);
  return box;
}

QWidget *QualityAuditSheet::buildIssueCard(const ExamQualityIssue &issue) {
  const StatusColors status = statusColors(AppTheme::isDark());
  const bool error = issue.severity == ExamIssueSeverity::error;
  const StatusRole &role = error ? status.error : status.warning;
  QFrame *card = tintedCard(role, error ? QStringLiteral("auditErrorCard") : QStringLiteral("auditWarningCard"), this);
  auto *row = new QHBoxLayout(card);
  row->setContentsMargins(12, 10, 12, 10);
  auto *icon = new QLabel(card);
  icon->setPixmap(Icons::pixmap(error ? QStringLiteral("error") : QStringLiteral("warning"), role.accent, 22));
  row->addWidget(icon, 0, Qt::AlignTop);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(3);
  texts->addWidget(line(issue.titleAr, card, QStringLiteral("font-weight: bold;")));
  texts->addWidget(line(issue.detail, card));
  texts->addWidget(line(QStringLiteral(u"الحل: ") + issue.fixHint, card, QStringLiteral("font-style: italic;")));
  row->addLayout(texts, 1);
  return card;
}

void QualityAuditSheet::restoreOfficialMarks(AiExamGeneratorPageState &page) {
  if (!page.exam()) return;
  page.editExam([&](EditableExamState &exam) {
    exam.applyStageSpecifications();
    page.setText(ExamPageText::gradeHeader, exam.gradeHeaderEn);
    page.setText(ExamPageText::totalMarks, QString::number(exam.totalMarks));
  });
}

namespace exam_generator {
void showQualityAuditModal(AiExamGeneratorPageState &page, QWidget *host, const ExamQualityReport &report) {
  if (!page.exam()) return;
  ExamScrollSheet::open(host, new QualityAuditSheet(page, report));
}

void showQualityAuditOfCurrentExam(AiExamGeneratorPageState &page, QWidget *host) {
  if (!page.exam()) return;
  showQualityAuditModal(page, host, ExamQualityValidator::validate(*page.exam()));
}
}  // namespace exam_generator
