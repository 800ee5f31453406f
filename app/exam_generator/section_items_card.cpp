#include "exam_generator/section_items_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_generator/ai_exam_generator_page_state.h"
#include "platform/ui/app_theme.h"

namespace exam_generator {

namespace {
using exam_items::listOf;
using exam_items::textOf;

void addTexts(QStringList &out, const QList<Json> &items, const char *key) {
  for (const Json &item : items) out << textOf(item, key);
}

// A passage or story block: its title, then the questions on it.
void addBlock(QStringList &out, const Json &block) {
  out << textOf(block, "title");
  addTexts(out, listOf(block, "mcqs"), "q");
  addTexts(out, listOf(block, "open"), "q");
}
}  // namespace

QStringList sectionItemPrompts(const EditableExamState &exam, SectionEditorKind kind) {
  using K = SectionEditorKind;
  QStringList out;
  switch (kind) {
    case K::header: break;
    case K::listening: addTexts(out, exam.listeningQuestions, "q"); break;
    case K::mcq: addTexts(out, exam.selectedMcqs, "q"); break;
    case K::secondaryMultiSelectAndMcq:
      addTexts(out, exam.selectedMrqs, "q");
      addTexts(out, exam.selectedMcqs, "q");
      break;
    case K::boxFill: out << textOf(exam.selectedBoxFill, "text"); break;
    case K::comprehension: addBlock(out, exam.selectedComprehension); break;
    case K::brackets: addTexts(out, exam.selectedBracketItems, "raw"); break;
    case K::punctuation: addTexts(out, exam.selectedPunctuationItems, "raw"); break;
    case K::reorder: addTexts(out, exam.selectedReorderItems, "raw"); break;
    case K::paragraph: out << textOf(exam.selectedParagraph, "title"); break;
    case K::story:
      // The third preparatory paper sets a story block; the other grades set story items.
      if (exam.unit.gradeId == u"prep3") addBlock(out, exam.selectedStory);
      else addTexts(out, exam.selectedPunctuationItems, "raw");
      break;
    case K::rewrite: addTexts(out, exam.selectedRewriteItems(), "raw"); break;
    case K::dialogue:
      out << textOf(exam.selectedDialogue, "title") << textOf(exam.selectedDialogue, "text");
      break;
    case K::secondaryTranslation: addTexts(out, exam.selectedTranslations, "text"); break;
  }
  out.removeIf([](const QString &text) { return text.trimmed().isEmpty(); });
  return out;
}

SectionItemsCard::SectionItemsCard(AiExamGeneratorPageState &page, const ExamEditorSection &section, bool isDark,
                                   QWidget *parent)
    : QFrame(parent), page_(&page) {
  setObjectName(QStringLiteral("sectionItemsCard"));
  const ThemeColors colors = AppTheme::colors(isDark);
  QColor tint = section.color;
  tint.setAlphaF(0.3f);
  setStyleSheet(QStringLiteral("#sectionItemsCard { background: %1; border: 1px solid %2; border-radius: 10px; }")
                    .arg(colors.surface.name(), tint.name(QColor::HexArgb)));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(10, 10, 10, 10);
  column->setSpacing(6);

  auto *top = new QHBoxLayout;
  auto *title = new QLabel(section.label, this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  title->setStyleSheet(QStringLiteral("color: %1;").arg((isDark ? colors.onSurface : section.color).name()));
  auto *swap = new QPushButton(QStringLiteral(u"تبديل هذا السؤال"), this);
  swap->setObjectName(QStringLiteral("swapSectionButton"));
  swap->setCursor(Qt::PointingHandCursor);
  const int idx = section.idx;
  connect(swap, &QPushButton::clicked, this, [this, idx] {
    if (page_) swapQuestionSection(*page_, idx);
  });
  top->addWidget(title, 1);
  top->addWidget(swap);
  column->addLayout(top);

  const QStringList prompts = page._state ? sectionItemPrompts(*page._state, sectionEditorKind(*page._state, idx)) : QStringList();
  for (qsizetype i = 0; i < prompts.size(); ++i) {
    auto *line = new QLabel(QString::number(i + 1) + QStringLiteral(". ") + prompts.at(i), this);
    line->setObjectName(QStringLiteral("sectionItemPrompt"));
    // Prompts are English content: read left to right inside the right-to-left screen.
    line->setLayoutDirection(Qt::LeftToRight);
    line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    line->setWordWrap(true);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->setTextFormat(Qt::PlainText);
    column->addWidget(line);
  }
}

}  // namespace exam_generator
