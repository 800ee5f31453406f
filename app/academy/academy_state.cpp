#include "academy/academy_state.h"

#include <cmath>

#include "academy/academy_grades.h"
#include "booking/marketplace_text.h"
#include "platform/core/brand_colors.h"

namespace {
QString textOf(const Json &map, const char *key) {
  if (!map.is_object() || !map.contains(key)) return {};
  return json::asText(map.at(key)).trimmed();
}

struct ToolRow {
  const char *key;
  const char *flag;
  QString title, plainSub, unitSub, icon;
  QColor color;  // invalid: the screen colour
};
}  // namespace

bool AcademyState::flag(const QString &key, bool def) const {
  const std::string k = key.toStdString();
  if (!appConfig.is_object() || !appConfig.contains(k)) return def;
  const Json &value = appConfig.at(k);
  return value.is_boolean() && value.get<bool>();
}

QString AcademyState::configText(const char *key) const { return textOf(appConfig, key); }

QString AcademyState::teacherText(const char *key) const { return teacher ? textOf(*teacher, key) : QString(); }

bool AcademyState::isTeacherVerified() const { return teacher && json::boolean(*teacher, "isVerified"); }

QColor AcademyState::screenColor() const {
  if (!teacher) return QColor(BrandColors::navy);
  return marketplace_text::parseHexColor(configText("themeColor"));
}

QString AcademyState::appName() const {
  if (QString name = configText("appName"); !name.isEmpty()) return name;
  if (QString claimed = teacherText("claimedTeacherName"); !claimed.isEmpty()) return claimed;
  if (teacher && teacher->is_object() && teacher->contains("displayName") && !teacher->at("displayName").is_null())
    return teacherText("displayName");
  return QStringLiteral(u"أكاديمية المعلم");
}

std::optional<QDateTime> AcademyState::studentValidUntil() const {
  if (!portal) return std::nullopt;
  const QString &text = portal->validUntil;
  if (text.isEmpty()) return std::nullopt;
  const QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!when.isValid()) return std::nullopt;
  return when;
}

bool AcademyState::isSubscriptionExpired(const QDateTime &now) const {
  const auto until = studentValidUntil();
  return until && now > *until;
}

bool AcademyState::isLockedForUnregisteredStudent() const {
  return teacher && flag(QStringLiteral("requireStudentCode")) && flag(QStringLiteral("enableStudentPortal")) &&
         !portal;
}

QString AcademyState::gateSlug() const {
  const QString slug = teacherText("appSlug");
  return slug.isEmpty() ? teacherId : slug;
}

std::optional<QString> AcademyState::studentName() const {
  if (!portal) return std::nullopt;
  const QString &name = portal->name;
  if (name.isEmpty()) return std::nullopt;
  return name;
}

int AcademyState::studentUnitNumber() const { return portal ? portal->currentUnitNumber : 1; }

int AcademyState::studentLessonNumber() const { return portal ? portal->currentLessonNumber : 1; }

std::optional<QString> AcademyState::studentGradeId() const {
  if (!portal) return std::nullopt;
  if (auto byId = academy_grades::toToolGradeId(portal->gradeId)) return byId;
  return academy_grades::toToolGradeId(portal->gradeLabel);
}

bool AcademyState::matchesStudentGrade(const QString &text, bool showAllGrades) const {
  if (!portal || showAllGrades) return true;
  QString studentKey = academy_grades::canonicalGradeKey(portal->gradeId);
  if (studentKey.isEmpty()) studentKey = academy_grades::canonicalGradeKey(portal->gradeLabel);
  if (studentKey.isEmpty()) return true;
  const QString itemKey = academy_grades::canonicalGradeKey(text);
  return itemKey.isEmpty() || itemKey == studentKey;
}

QList<OnlineExamSummary> AcademyState::shownExams(bool showAllGrades) const {
  QList<OnlineExamSummary> shown;
  for (const OnlineExamSummary &exam : exams) {
    if (matchesStudentGrade(exam.gradeTitle + QLatin1Char(' ') + exam.title, showAllGrades)) shown.push_back(exam);
  }
  return shown;
}

QList<AcademyNote> AcademyState::shownNotes(bool showAllGrades) const {
  QList<AcademyNote> shown;
  for (const AcademyNote &note : notes) {
    if (note.pdfTitle.isEmpty()) continue;
    if (matchesStudentGrade(note.targetGrade.value_or(QString()) + QLatin1Char(' ') + note.pdfTitle, showAllGrades))
      shown.push_back(note);
  }
  return shown;
}

QList<AcademyTool> AcademyState::tools() const {
  const QString unit = QString::number(studentUnitNumber());
  static const QList<ToolRow> rows{
      {"games", "enableGames", QStringLiteral(u"الألعاب التعليمية"), QStringLiteral(u"تحديات الكلمات والقواعد"),
       QStringLiteral(u"مخصّصة للوحدة "), QStringLiteral("shuffle"), QColor(0x7C, 0x3A, 0xED)},
      {"dictionary", "enableDictionary", QStringLiteral(u"القاموس الناطق"), QStringLiteral(u"نطق كلمات المنهج"),
       QStringLiteral(u"نطق كلمات الوحدة "), QStringLiteral("volume_up"), QColor(0x02, 0x84, 0xC7)},
      {"dictation", "enableDictation", QStringLiteral(u"التسميع والإملاء"), QStringLiteral(u"اختبر حفظك صوتياً"),
       QString(), QStringLiteral("headphones"), QColor(0x05, 0x96, 0x69)},
      {"qbank", "enableQuestionBank", QStringLiteral(u"بنك أسئلة المنهج"), QStringLiteral(u"تدريبات شاملة لصفك"),
       QString(), QStringLiteral("quiz"), QColor(0xD9, 0x77, 0x06)},
      {"ai", "enableAiTutor", QStringLiteral(u"المعلم الذكي AI"), QStringLiteral(u"اسأل عن أي قاعدة أو كلمة"),
       QString(), QStringLiteral("auto_awesome"), QColor()},
  };
  QList<AcademyTool> out;
  for (const ToolRow &row : rows) {
    if (!flag(QString::fromLatin1(row.flag))) continue;
    const QString sub = portal && !row.unitSub.isEmpty() ? row.unitSub + unit : row.plainSub;
    out.push_back(
        {QString::fromLatin1(row.key), row.title, sub, row.icon, row.color.isValid() ? row.color : screenColor()});
  }
  return out;
}

std::optional<AcademyTool> AcademyState::enabledTool(const QString &toolId) const {
  const QString id = toolId.trimmed().toLower();
  for (const AcademyTool &tool : tools()) {
    if (tool.key == id) return tool;
  }
  return std::nullopt;
}
