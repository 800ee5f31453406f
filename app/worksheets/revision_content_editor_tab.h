// The revision studio's second tab: which vocabulary rows and drills print, the grammar points
// and exam traps, the confusable-word notes, and the two forms that add a word or a point.
#pragma once
#include <QCoroTask>
#include <QScrollArea>
#include <optional>

#include "curriculum/unit_revision_sheet_model.h"

class UnitRevisionSheetPage;

class RevisionContentEditorTab : public QScrollArea {
  Q_OBJECT
 public:
  RevisionContentEditorTab(UnitRevisionSheetPage &page, QWidget *parent = nullptr);
  void refresh(const UnitRevisionSheetModel &model);

  // The list operations of the tab's buttons.
  static QList<RevisionVocabRow> selectAll(const QList<RevisionVocabRow> &rows);
  static QList<RevisionVocabRow> keepFirstSixteen(const QList<RevisionVocabRow> &rows);
  // The point or row a form's answers make; nothing when the form may not close yet.
  static std::optional<RevisionGrammarPoint> grammarPointFrom(const QString &title, const QString &explanation,
                                                              const QString &example, bool trap);
  static std::optional<RevisionVocabRow> vocabRowFrom(const QString &word, const QString &partOfSpeech,
                                                      const QString &meaning);

  QCoro::Task<> showAddGrammarDialog();
  QCoro::Task<> showAddVocabDialog();

 private:
  QWidget *vocabularyCard(const UnitRevisionSheetModel &model);
  QWidget *grammarCard(const UnitRevisionSheetModel &model);
  QWidget *drillsCard(const UnitRevisionSheetModel &model);

  UnitRevisionSheetPage &page_;
  std::optional<UnitRevisionSheetModel> shown_;
  QColor shownAccent_;
};
