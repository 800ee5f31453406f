// The repository of the library: the built-in index of the library blog's unit and monthly
// exams merged with the exam files of the loaded catalogue, the assessment books and the school
// books, and the term and stage filters they share.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "library/post.h"

struct ExamRepoEntry {
  QString gradeId;
  QString unitLabel;
  QString fileLabel;
  QString articleUrl;
  QString term;
  std::optional<QString> badge;
  std::optional<Post> file;
};

class ExamRepository {
 public:
  // The ten single units, then the five combined labels, in display order.
  static const QStringList &unitLabels();
  static const QList<ExamRepoEntry> &builtInEntries();

  // The blog article's link without spaces, on https, without its query.
  static QString linkKey(const QString &link);
  static QList<ExamRepoEntry> mergedExamEntries(const PostList &catalogue);
  static QString detectUnitLabel(const QString &title);
  static PostList assessmentBooks(const PostList &catalogue);
  static PostList schoolBooks(const PostList &catalogue);

  // The first library grade with exactly this id.
  static std::optional<GradeDef> gradeById(const QString &gradeId);
  // Term "الكل" passes everything, an item of term "الكل" passes every term; a stage filter
  // needs a grade of that stage.
  static bool passes(const QString &itemTerm, const std::optional<GradeDef> &grade, const QString &termFilter,
                     const std::optional<QString> &stageFilter);
  // The record a cell without a catalogue file opens.
  static Post recordFor(const ExamRepoEntry &entry);
};
