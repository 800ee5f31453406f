// The ready-made contents: one example block per type, the starter and the blank project.
#include "free_exam/free_exam_project.h"
#include "teacher_accounts/teacher_auth_service.h"

namespace {

const QString kDots = QString(20, QLatin1Char('.'));

FreeExamSubItem item(const QString &prompt, const QString &answer, const QStringList &options = {},
                     const QString &bracket = {}) {
  return {prompt, options, answer, bracket};
}

std::optional<QString> signedInTeacherName() {
  const auto &profile = TeacherAuthService::currentProfileNotifier().value();
  if (profile) return profile->displayName;
  return std::nullopt;
}

FreeExamProject projectShell(const QString &teacherName, const QString &projectName) {
  FreeExamProject p;
  p.id = free_exam_ids::next(QStringLiteral("proj_"));
  p.updatedAtIso = free_exam_ids::nowIso();
  p.projectName = projectName;
  p.teacherName = teacherName;
  p.examTitle = QStringLiteral("English Language Assessment");
  p.gradeTitle = QStringLiteral("6th Primary (English 6)");
  p.unitTitle = QStringLiteral(u"Unit 1 \u2013 Revision Quiz");
  p.termTitle = QStringLiteral("First Term 2026 / 2027");
  p.timeAllowed = QStringLiteral("45 Minutes");
  p.footerMessage = QStringLiteral("With my best wishes for success!");
  return p;
}

}  // namespace

FreeExamBlock FreeExamBlock::createDefault(FreeQuestionType type) {
  FreeExamBlock b;
  b.id = free_exam_ids::next(QStringLiteral("blk_"));
  b.type = type;
  b.title = FreeQuestionTypeX::defaultTitle(type);
  b.instructionAr = FreeQuestionTypeX::defaultInstruction(type);
  switch (type) {
    case FreeQuestionType::mcq:
      b.marks = 4;
      b.items = {
          item(QStringLiteral("She usually %1 to school early.").arg(kDots), QStringLiteral("goes"),
               {QStringLiteral("go"), QStringLiteral("goes"), QStringLiteral("going"), QStringLiteral("went")}),
          item(QStringLiteral("The opposite of \"modern\" is %1 .").arg(kDots), QStringLiteral("ancient"),
               {QStringLiteral("new"), QStringLiteral("fast"), QStringLiteral("ancient"), QStringLiteral("bright")})};
      break;
    case FreeQuestionType::boxFill:
      b.marks = 4;
      b.wordBank = {QStringLiteral("clean"), QStringLiteral("trees"), QStringLiteral("river"), QStringLiteral("save"),
                    QStringLiteral("sunny")};
      b.bodyText = QStringLiteral(
                       "Yesterday, we visited the (1)%1 . The weather was (2)%1 . We planted some (3)%1 "
                       "and helped to (4)%1 water.")
                       .arg(kDots);
      b.items = {
          item(QStringLiteral("(1)"), QStringLiteral("river")), item(QStringLiteral("(2)"), QStringLiteral("sunny")),
          item(QStringLiteral("(3)"), QStringLiteral("trees")), item(QStringLiteral("(4)"), QStringLiteral("save"))};
      break;
    case FreeQuestionType::comprehension:
      b.marks = 6;
      b.bodyText = QStringLiteral(
          "Technology helps students learn faster and easier today. Teachers can create digital quizzes and share "
          "reading passages with their classes anywhere. However, students should also manage their screen time "
          "wisely and practice reading printed books daily.");
      b.items = {item(QStringLiteral("The main idea of the passage is about %1 .").arg(kDots),
                      QStringLiteral("technology in learning"),
                      {QStringLiteral("cooking food"), QStringLiteral("technology in learning"),
                       QStringLiteral("traveling abroad"), QStringLiteral("sports games")}),
                 item(QStringLiteral("What should students balance with screen time?"),
                      QStringLiteral("Reading printed books daily."))};
      break;
    case FreeQuestionType::imagePrompt:
      b.marks = 4;
      b.writingLines = 3;
      b.bodyText = QStringLiteral("Write 3 sentences describing what you see in the picture:");
      b.items = {
          item(QStringLiteral("1) What can you see in the picture?"), QStringLiteral("Sample visual description.")),
          item(QStringLiteral("2) Describe the main action or place."), QStringLiteral("Sample answer."))};
      break;
    case FreeQuestionType::rewriteOrBrackets:
      b.marks = 4;
      b.items = {item(QStringLiteral("Ali (visit) %1 his uncle last Friday.").arg(kDots), QStringLiteral("visited"), {},
                      QStringLiteral("visit")),
                 item(QStringLiteral("If it rains, we (stay) %1 at home.").arg(kDots), QStringLiteral("will stay"), {},
                      QStringLiteral("stay"))};
      break;
    case FreeQuestionType::trueFalse:
      b.marks = 4;
      b.items = {item(QStringLiteral("The sun rises in the east."), QStringLiteral("True")),
                 item(QStringLiteral("Fish can live on dry land."), QStringLiteral("False"))};
      break;
    case FreeQuestionType::matching:
      b.marks = 4;
      b.items = {item(QStringLiteral("A doctor works"), QStringLiteral("in a hospital.")),
                 item(QStringLiteral("We read books"), QStringLiteral("in the library.")),
                 item(QStringLiteral("A baker bakes"), QStringLiteral("fresh bread."))};
      b.matchRightItems = {QStringLiteral("in the library."), QStringLiteral("fresh bread."),
                           QStringLiteral("in a hospital.")};
      break;
    case FreeQuestionType::writing:
      b.marks = 5;
      b.writingLines = 6;
      b.wordBank = {QStringLiteral("museum"), QStringLiteral("statues"), QStringLiteral("ancient"),
                    QStringLiteral("guides"), QStringLiteral("enjoyed")};
      b.bodyText = QStringLiteral("A Day at the Egyptian Museum");
      b.modelAnswerNote = QStringLiteral(
          "Last week, I visited the Egyptian Museum with my classmates. We saw many ancient statues and treasures. "
          "The guides explained interesting stories about our history. We really enjoyed our wonderful trip.");
      break;
    case FreeQuestionType::sectionNote:
      b.marks = 0;
      b.title = QStringLiteral("Part Two: Writing & Dialogue Section");
      b.instructionAr = QStringLiteral(u"قسم إضافي / ملاحظات أو محادثة للمعلم");
      b.bodyText =
          QStringLiteral("Sami: Where did you spend your weekend?\nOmar: I went to Alexandria with my family.");
      break;
  }
  return b;
}

FreeExamProject FreeExamProject::starter() {
  FreeExamProject p = projectShell(signedInTeacherName().value_or(QStringLiteral("Mr. / Mrs. English Teacher")),
                                   QStringLiteral(u"اختبار شهري / كويز حر جديد"));
  p.blocks = {FreeExamBlock::createDefault(FreeQuestionType::mcq),
              FreeExamBlock::createDefault(FreeQuestionType::rewriteOrBrackets),
              FreeExamBlock::createDefault(FreeQuestionType::writing)};
  return p;
}

FreeExamProject FreeExamProject::blank() {
  return projectShell(signedInTeacherName().value_or(QString()), QStringLiteral(u"ورقة اختبار فارغة"));
}
