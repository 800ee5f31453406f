// What the study cockpit asks of the curriculum map: the grades in their order, each grade's
// units and lessons, this week's lesson and the walk through the term. The map itself is
// installed by whoever has it; until then the cockpit knows the nine grades and the school
// calendar only, and every grade reads as a term without lessons (unit 1, lesson 1).
#pragma once
#include <QList>
#include <QString>
#include <memory>
#include <optional>

struct CockpitLesson {
  int number = 1;
  QString pages;
  QString titleEn;
  QString titleAr;
  QString kindLabel;
  QString firstObjective;
};

struct CockpitPosition {
  int unit = 1;
  int lesson = 1;
  bool operator==(const CockpitPosition &) const = default;
};

struct CockpitProgress {
  int position = 1;
  double fraction = 0;
  int total = 1;
};

class CockpitCurriculum {
 public:
  virtual ~CockpitCurriculum() = default;

  // The nine curriculum grades in the map's order (prep1 ... p4 ... sec3).
  virtual QStringList gradeIds() const;
  virtual QString gradeTitle(const QString &grade) const;
  // 1..12 in the current term.
  virtual int currentWeek() const;
  virtual CockpitPosition recommended(const QString &grade) const;
  virtual QList<int> units(const QString &grade) const;
  virtual QList<CockpitLesson> lessons(const QString &grade, int unit) const;
  // The lesson with that number in the unit, else the unit's first; none for a unit
  // without lessons.
  virtual std::optional<CockpitLesson> lessonAt(const QString &grade, int unit, int lesson) const;
  virtual CockpitProgress progress(const QString &grade, int unit, int lesson) const;
  virtual std::optional<CockpitPosition> next(const QString &grade, int unit, int lesson) const;
  virtual std::optional<CockpitPosition> previous(const QString &grade, int unit, int lesson) const;

  static const CockpitCurriculum &current();
  static void install(std::shared_ptr<const CockpitCurriculum> curriculum);

  // A teaching week from the calendar: term 1 counts from 20 September, term 2 from 8 February.
  static int academicWeek(const class QDate &today);
  // A preferred-grade id as a curriculum grade: m1-m3 and s1-s3 by name, the curriculum ids
  // and primary4-6 and sec2 kept, anything else third preparatory.
  static QString curriculumGradeFor(const QString &preferredGradeId);
  static QString shortLabel(const QString &grade);
};
