#include "classroom_prep/lesson_plan_model.h"

#include <QDate>
#include <QRegularExpression>

#include "platform/core/clock.h"
#include "curriculum/curriculum_map_service.h"
#include "timetable/english_print_text.h"

namespace {

QString lpEnglish(const QString &text, const QString &fallback = {}) {
  return english_print_text::ensureEnglishOnly(text, fallback);
}

struct LessonKindTexts {
  QString focus;
  QString issues;
};

LessonKindTexts lpKindTexts(CurriculumLessonType type) {
  const QString citizenship = QStringLiteral("Citizenship, Lifelong Learning & Awareness");
  switch (type) {
    case CurriculumLessonType::readingAndVocab:
      return {QStringLiteral("Reading & Vocabulary"), citizenship};
    case CurriculumLessonType::listeningAndGrammar:
      return {QStringLiteral("Listening & Language Focus"), citizenship};
    case CurriculumLessonType::reading:
      return {QStringLiteral("Reading & Practice"), citizenship};
    case CurriculumLessonType::story:
      return {QStringLiteral("Story Time"), QStringLiteral("Cultural Heritage, Empathy & Moral Values")};
    case CurriculumLessonType::writing:
      return {QStringLiteral("Writing"), QStringLiteral("Effective Communication & Digital Citizenship")};
    case CurriculumLessonType::speakingAndProject:
      return {QStringLiteral("Speaking & Project"),
              QStringLiteral("Teamwork, Social Responsibility & Problem Solving")};
    case CurriculumLessonType::review:
      break;
  }
  return {QStringLiteral("Review & Assessment"), citizenship};
}

// "- question" lines of an item's first two questions.
QString lpFirstQuestions(const AssessmentItem &item) {
  QStringList lines;
  for (qsizetype i = 0; i < item.questions.size() && i < 2; ++i)
    lines.append(QStringLiteral("- ") + item.questions.at(i).prompt);
  return lines.join(QLatin1Char('\n'));
}

QString lpQuoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

}  // namespace

QString formatPrepDate(const QDate &date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

QString prepToday() { return formatPrepDate(Clock::now().date()); }

LessonPlanModel LessonPlanModel::fromLesson(const CurriculumGradeMap &grade, const CurriculumUnitMap &unit,
                                            const CurriculumLesson &lesson,
                                            const std::optional<AssessmentLookupResult> &lookup,
                                            const UnitRevisionSheetModel &sheet, const LessonPlanSetup &setup) {
  const QList<RevisionVocabRow> vocab = CurriculumMapService::vocabForLesson(sheet, lesson);
  const QList<RevisionGrammarPoint> grammar = CurriculumMapService::grammarForLesson(sheet, lesson);
  const QString &pages = lesson.pages;

  QStringList keyWords;
  for (qsizetype i = 0; i < vocab.size() && i < 6; ++i) {
    const QString word = lpEnglish(vocab.at(i).word);
    if (!word.isEmpty()) keyWords.append(word);
  }
  const QString w = keyWords.join(QStringLiteral(", "));

  QStringList objectives{QStringLiteral("By the end of the lesson, students will be able to:")};
  for (qsizetype k = 0; k < lesson.objectives.size(); ++k)
    objectives.append(QString::number(k + 1) + QStringLiteral(". ") + lpEnglish(lesson.objectives.at(k)));
  if (!w.isEmpty())
    objectives.append(QString::number(lesson.objectives.size() + 1) +
                      QStringLiteral(". Pronounce and use key vocabulary in context: (") + w + QStringLiteral(")."));

  QStringList strategies{QStringLiteral("Active Learning")};
  if (lesson.skills.contains(QStringLiteral("Listening"))) strategies.append(QStringLiteral("Audio-Lingual"));
  if (lesson.skills.contains(QStringLiteral("Speaking"))) strategies.append(QStringLiteral("Role-Play & Pair Work"));
  if (lesson.skills.contains(QStringLiteral("Reading"))) strategies.append(QStringLiteral("Skimming & Scanning"));
  if (lesson.skills.contains(QStringLiteral("Writing"))) strategies.append(QStringLiteral("Guided Process Writing"));
  strategies.append(QStringLiteral("Think-Pair-Share"));

  QStringList focus;
  for (const QString &line : lesson.languageFocus) {
    const QString kept = lpEnglish(line);
    if (!kept.isEmpty()) focus.append(kept);
  }
  for (const RevisionGrammarPoint &point : grammar) {
    const QString title = lpEnglish(point.title);
    const QString example = lpEnglish(point.example);
    const bool known = focus.contains(title, Qt::CaseInsensitive);
    if (!title.isEmpty() && !known) {
      focus.append(example.isEmpty() ? title : title + QStringLiteral(" | Ex: ") + example);
    } else if (!example.isEmpty() && focus.size() < 3) {
      focus.append(QStringLiteral("Model Example: ") + example);
    }
  }

  const QList<AssessmentItem> classwork =
      lookup ? lookup->byKind(AssessmentKind::classroomPerformance) : QList<AssessmentItem>{};
  QString evaluation;
  if (!classwork.isEmpty()) {
    const AssessmentItem &item = classwork.first();
    const QString note = item.sourceNote.isEmpty() ? QStringLiteral("Official Book") : item.sourceNote;
    evaluation = lpEnglish(QStringLiteral("Classroom Performance (") + note + QStringLiteral("): ") +
                           item.instructions + QLatin1Char('\n') + lpFirstQuestions(item));
  } else {
    const QString practice = focus.isEmpty() ? lesson.titleEn : focus.join(QStringLiteral(", "));
    evaluation = QStringLiteral("Ask 3 quick diagnostic questions targeting (") + w +
                 QStringLiteral(") and monitor pair practice on (") + practice + QStringLiteral(").");
  }

  const QList<AssessmentItem> homeworkItems =
      lookup ? lookup->byKind(AssessmentKind::homework) : QList<AssessmentItem>{};
  QString homework;
  if (!homeworkItems.isEmpty()) {
    const AssessmentItem &item = homeworkItems.first();
    const QString source = item.isOfficial ? QStringLiteral("Official Assessment Book ") + item.sourceNote
                                           : QStringLiteral("Practice Bank");
    homework = lpEnglish(QStringLiteral("Homework (") + source + QStringLiteral("): ") + item.instructions +
                         QLatin1Char('\n') + lpFirstQuestions(item));
  } else {
    homework = QStringLiteral("Answer the lesson practice tasks (") + pages +
               QStringLiteral(") and write 4 meaningful sentences using (") +
               lesson.vocabulary.mid(0, 4).join(QStringLiteral(", ")) + QStringLiteral(").");
  }

  QStringList lifeSkills;
  for (const QString &entry : unit.lifeSkills + unit.values) {
    const QString kept = lpEnglish(entry);
    if (!kept.isEmpty()) lifeSkills.append(kept);
  }

  const LessonKindTexts kind = lpKindTexts(lesson.type);
  QString secondActivity;
  if (lesson.skills.contains(QStringLiteral("Reading")))
    secondActivity =
        QStringLiteral("2. Skim and scan the text (") + pages + QStringLiteral(") in pairs to locate key details.");
  else if (lesson.skills.contains(QStringLiteral("Listening")))
    secondActivity = QStringLiteral("2. Listen actively to the audio track and complete the comprehension tasks (") +
                     pages + QStringLiteral(").");
  else if (lesson.skills.contains(QStringLiteral("Writing")))
    secondActivity = QStringLiteral("2. Plan, draft, and peer-edit a structured paragraph using the model guide.");
  else
    secondActivity = QStringLiteral("2. Practice target language (") + kind.focus +
                     QStringLiteral(") through guided pair/group tasks.");

  LessonPlanModel plan;
  plan.gradeTitle = grade.titleAr;
  plan.gradeNameEn =
      grade.titleEn.trimmed().isEmpty() ? english_print_text::englishGradeNameFor(grade.gradeId) : grade.titleEn;
  plan.unitTitle = QStringLiteral("Unit ") + QString::number(unit.number) + QStringLiteral(": ") + unit.titleEn +
                   QStringLiteral(" (") + unit.pages + QLatin1Char(')');
  plan.lessonTitle = QStringLiteral("Lesson ") + QString::number(lesson.number) + QStringLiteral(": ") +
                     lesson.titleEn + QStringLiteral(" (Week ") + QString::number(lesson.teachingWeek) +
                     QLatin1Char(')');
  plan.teacherName = lpEnglish(setup.teacherName, QStringLiteral("English Teacher"));
  plan.schoolName = lpEnglish(setup.schoolName);
  plan.directorateName = lpEnglish(setup.directorateName);
  plan.academicYear = QStringLiteral("2026/2027");
  plan.pagesLabel = pages;
  plan.dateLabel = prepToday();
  plan.periodLabel = QStringLiteral("1st");
  plan.classLabel = QStringLiteral("Class 1/A");
  plan.objectives = objectives.join(QLatin1Char('\n'));
  plan.teachingAids =
      QStringLiteral("Student Book (") + pages + QStringLiteral("), Assessment Book, Smart Board, Lesson Flashcards");
  plan.strategies = strategies.join(QStringLiteral(", "));
  plan.lifeSkillsAndValues = lifeSkills.isEmpty()
                                 ? QStringLiteral("Communication, Collaboration, Critical Thinking, Responsibility")
                                 : lifeSkills.join(QStringLiteral(", "));
  plan.integratedIssues = kind.issues;
  plan.warmUp = QStringLiteral("Greet students, review previous homework briefly, and activate prior knowledge on ") +
                lpQuoted(lesson.titleEn) + QStringLiteral(" using 2-3 quick visual/oral lead-in questions.");
  plan.presentationSteps =
      QStringList{QStringLiteral("1. Introduce target vocabulary (") + (w.isEmpty() ? QStringLiteral("key words") : w) +
                      QStringLiteral(") in context using visual prompts, realia, and choral/individual repetition."),
                  QStringLiteral("2. Present the lesson focus (") + kind.focus + QStringLiteral("): ") +
                      (focus.isEmpty() ? lesson.titleEn : focus.join(QStringLiteral(" | "))) + QLatin1Char('.'),
                  QStringLiteral("3. Facilitate guided practice from SB (") + pages +
                      QStringLiteral("), monitoring pairs and giving immediate corrective feedback.")}
          .join(QLatin1Char('\n'));
  plan.studentActivities =
      QStringList{QStringLiteral("1. Brainstorm ideas about ") + lpQuoted(lesson.titleEn) +
                      QStringLiteral(" and repeat target words chorally/individually."),
                  secondActivity,
                  QStringLiteral("3. Complete the formative classroom performance task and reflect on feedback.")}
          .join(QLatin1Char('\n'));
  plan.differentiation =
      QStringLiteral("Support: Provide visual flashcards, picture prompts, and guided sentence frames for (") +
      (w.isEmpty() ? QStringLiteral("target words") : w) +
      QStringLiteral(
          ").\nChallenge: Ask fast finishers to extend the task by writing 2-3 original "
          "context sentences or a short pair dialogue.");
  plan.evaluation = evaluation;
  plan.homework = homework;
  plan.printTheme = setup.printTheme;
  plan.fontFamily = setup.fontFamily;
  plan.fontScale = setup.fontScale;
  plan.vocabRows = vocab.mid(0, 12);
  plan.grammarPoints = grammar;
  plan.languageFocus = focus;
  return plan;
}

LessonPlanModel LessonPlanModel::fromUnitSheet(const UnitRevisionSheetModel &sheet, const LessonPlanSetup &setup) {
  const qsizetype n = sheet.vocabRows.size();
  const QList<RevisionVocabRow> firstThird = sheet.vocabRows.mid(0, (n + 2) / 3);
  QStringList keyWords;
  for (qsizetype i = 0; i < firstThird.size() && i < 5; ++i) {
    const QString word = lpEnglish(firstThird.at(i).word);
    if (!word.isEmpty()) keyWords.append(word);
  }
  const QString w = keyWords.join(QStringLiteral(", "));

  QStringList grammarLines;
  for (qsizetype i = 0; i < sheet.grammarPoints.size() && i < 3; ++i) {
    const QString title = lpEnglish(sheet.grammarPoints.at(i).title);
    const QString example = lpEnglish(sheet.grammarPoints.at(i).example);
    if (!title.isEmpty() && !example.isEmpty())
      grammarLines.append(title + QStringLiteral(" (e.g., ") + example + QLatin1Char(')'));
    else if (!title.isEmpty())
      grammarLines.append(title);
    else if (!example.isEmpty())
      grammarLines.append(QStringLiteral("Structure in context: ") + example);
  }
  const QString focus = grammarLines.isEmpty()
                            ? QStringLiteral("Key language structures of ") + lpEnglish(sheet.unitTitle)
                            : grammarLines.first();
  const QString unit = lpEnglish(sheet.unitTitle, QStringLiteral("Unit ") + QString::number(sheet.unitNumber));

  LessonPlanModel plan;
  plan.gradeTitle = sheet.gradeTitle;
  plan.gradeNameEn =
      english_print_text::englishGradeNameFor(sheet.gradeId.isEmpty() ? sheet.gradeTitle : sheet.gradeId);
  plan.unitTitle = unit;
  plan.lessonTitle = QStringLiteral("Lessons 1 & 2 (Key Vocabulary & Reading)");
  plan.teacherName = lpEnglish(setup.teacherName, QStringLiteral("English Teacher"));
  plan.schoolName = lpEnglish(setup.schoolName);
  plan.directorateName = lpEnglish(setup.directorateName);
  plan.academicYear = QStringLiteral("2026 / 2027");
  plan.dateLabel = prepToday();
  plan.periodLabel = QStringLiteral("1st");
  plan.classLabel = QStringLiteral("Class 1/A");
  plan.objectives =
      QStringLiteral(
          "By the end of the lesson, students will be able to:\n1. Recognize, pronounce, and use key vocabulary: (") +
      w + QStringLiteral(").\n2. Apply the main language focus: ") + focus +
      QStringLiteral(".\n3. Practice reading/speaking comprehension through guided pair and group activities.");
  plan.teachingAids = QStringLiteral("Student Book, Workbook, Smart Board, Flashcards, Audio Tracks");
  plan.strategies = QStringLiteral("Active Learning, Brainstorming, Pair Work, Think-Pair-Share");
  plan.lifeSkillsAndValues = QStringLiteral("Communication, Collaboration, Critical Thinking, Respect");
  plan.integratedIssues = QStringLiteral("Citizenship, Global Awareness & Lifelong Learning");
  plan.warmUp = QStringLiteral("Greet the class, check previous homework, and elicit prior knowledge about ") +
                lpQuoted(unit) + QStringLiteral(" using visual prompts and 3 quick oral questions.");
  plan.presentationSteps = QStringLiteral(
      "1. Introduce target vocabulary on the board using visual context, realia, and choral/individual pronunciation drills.\n"
      "2. Present the language structure in meaningful context sentences.\n"
      "3. Guide students through textbook exercises in pairs, monitoring and providing immediate feedback.");
  plan.studentActivities = QStringLiteral(
      "1. Participate in oral lead-in brainstorming and choral/individual pronunciation.\n"
      "2. Work in pairs to match target words with context clues and complete Student Book tasks.\n"
      "3. Share answers on the board and peer-check each other.");
  plan.differentiation =
      QStringLiteral("Support: Pair struggling learners with supportive peers and supply picture/word-bank cards (") +
      w +
      QStringLiteral(
          ").\nChallenge: Ask high achievers to create 3 original sentences or a 4-line dialogue using the new structure.");
  plan.evaluation = QStringLiteral(
      "Check comprehension by asking 3 quick multiple-choice / oral questions from the unit question bank and having students "
      "formulate original sentences.");
  plan.homework =
      QStringLiteral(
          "Write 5 meaningful sentences using the new vocabulary and complete the weekly practice sheet for ") +
      unit + QLatin1Char('.');
  plan.printTheme = setup.printTheme;
  plan.fontFamily = setup.fontFamily;
  plan.fontScale = setup.fontScale;
  plan.vocabRows = firstThird.mid(0, 10);
  plan.grammarPoints = sheet.grammarPoints.mid(0, 3);
  plan.languageFocus = grammarLines;
  return plan;
}

LessonPlanModel LessonPlanModel::copyWith(const LessonPlanChanges &c) const {
  LessonPlanModel p = *this;
  const auto take = [](QString &field, const std::optional<QString> &value) {
    if (value) field = *value;
  };
  take(p.classLabel, c.classLabel);
  take(p.dateLabel, c.dateLabel);
  take(p.differentiation, c.differentiation);
  take(p.directorateName, c.directorateName);
  take(p.evaluation, c.evaluation);
  take(p.homework, c.homework);
  take(p.integratedIssues, c.integratedIssues);
  take(p.lifeSkillsAndValues, c.lifeSkillsAndValues);
  take(p.objectives, c.objectives);
  take(p.periodLabel, c.periodLabel);
  take(p.presentationSteps, c.presentationSteps);
  take(p.schoolName, c.schoolName);
  take(p.selfReflectionNote, c.selfReflectionNote);
  take(p.strategies, c.strategies);
  take(p.studentActivities, c.studentActivities);
  take(p.teacherName, c.teacherName);
  take(p.teachingAids, c.teachingAids);
  take(p.warmUp, c.warmUp);
  if (c.fontFamily) p.fontFamily = *c.fontFamily;
  if (c.fontScale) p.fontScale = *c.fontScale;
  if (c.printTheme) p.printTheme = *c.printTheme;
  return p;
}

QString LessonPlanModel::effectiveGradeEn() const {
  QString byTitle = english_print_text::englishGradeNameFor(gradeTitle);
  if (gradeNameEn.trimmed().isEmpty()) return byTitle;
  return lpEnglish(gradeNameEn, byTitle);
}

QString LessonPlanModel::effectiveTeacherEn() const {
  return lpEnglish(teacherName, QStringLiteral("English Teacher"));
}

QString LessonPlanModel::toPlainTextSummary() const {
  QString out;
  const auto line = [&out](const QString &text) { out += text + QLatin1Char('\n'); };
  line(QStringLiteral("LESSON PREPARATION PLAN (") + lpEnglish(academicYear, QStringLiteral("2026 / 2027")) +
       QLatin1Char(')'));
  line(QString(40, QLatin1Char('-')));
  line(QStringLiteral("- Grade: ") + effectiveGradeEn() + QStringLiteral(" | Class: ") +
       lpEnglish(classLabel, QStringLiteral("Class 1/A")) + QStringLiteral(" | Period: ") +
       lpEnglish(periodLabel, QStringLiteral("1st")));
  line(QStringLiteral("- Date: ") + lpEnglish(dateLabel) + QStringLiteral(" | Teacher: ") +
       lpEnglish(teacherName, QStringLiteral("English Teacher")));
  const QString directorate = lpEnglish(directorateName);
  if (!directorate.isEmpty()) line(QStringLiteral("- Directorate: ") + directorate);
  const QString school = lpEnglish(schoolName);
  if (!school.isEmpty()) line(QStringLiteral("- School: ") + school);
  line(QStringLiteral("- Unit: ") + lpEnglish(unitTitle));
  line(QStringLiteral("- Lesson: ") + lpEnglish(lessonTitle));
  line({});
  const auto section = [&](const QString &heading, const QString &body) {
    line(heading);
    line(body);
    line({});
  };
  section(QStringLiteral("1. Learning Objectives:"), lpEnglish(objectives));
  line(QStringLiteral("2. Aids, Strategies & Values:"));
  line(QStringLiteral("Aids: ") + lpEnglish(teachingAids));
  line(QStringLiteral("Strategies: ") + lpEnglish(strategies));
  line(QStringLiteral("Life Skills & Values: ") + lpEnglish(lifeSkillsAndValues));
  line({});
  section(QStringLiteral("3. Warm-Up (5 mins):"), lpEnglish(warmUp));
  section(QStringLiteral("4. Presentation & Practice (20 mins):"), lpEnglish(presentationSteps));
  section(QStringLiteral("Students Activity:"), lpEnglish(studentActivities));
  section(QStringLiteral("5. Differentiation (5 mins):"), lpEnglish(differentiation));
  section(QStringLiteral("6. Formative Evaluation (10 mins):"), lpEnglish(evaluation));
  line(QStringLiteral("7. Homework (5 mins):"));
  line(lpEnglish(homework));
  // An empty section leaves one blank line, not two.
  QString tidy;
  tidy.reserve(out.size());
  for (qsizetype i = 0; i < out.size();) {
    if (out.mid(i, 3) == QStringLiteral("\n\n\n")) {
      tidy += QStringLiteral("\n\n");
      i += 3;
    } else {
      tidy += out.at(i++);
    }
  }
  return tidy.trimmed();
}
