#include "library/exam_repository.h"

#include <QHash>
#include <QSet>

#include "library/library_hosts.h"
#include "library/smart_classifier.h"
#include "platform/core/clock.h"

namespace {

const QString kFirstTerm = QStringLiteral(u"الترم الأول");
const QString kAll = QStringLiteral(u"الكل");
constexpr int kMonthly = 13;
constexpr int kFifthUnit = 4;

struct BuiltIn {
  const char *gradeId;
  int label;  // index into unitLabels()
  const char16_t *fileLabel;
  const char *path = nullptr;  // the blog's own path where it departs from the usual slug
};

// The library blog's exam articles, by grade; most slugs read "<stage><n>-term1-<units>-test".
const BuiltIn kBuiltIn[] = {
    {"p1", 0, u"PDF 1", "/2025/09/prim1-term1-unit1-test-pdf.html"},
    {"p1", 2, u"PDF 1"},
    {"p1", 3, u"PDF 1"},
    {"p2", 0, u"PDF 1"},
    {"p2", 1, u"PDF 1"},
    {"p2", 2, u"PDF 1"},
    {"p2", 3, u"PDF 1"},
    {"p2", 10, u"PDF 1"},
    {"p3", 0, u"PDF 1"},
    {"p3", 1, u"PDF 1"},
    {"p3", 4, u"PDF 1"},
    {"p3", 10, u"PDF 1"},
    {"p4", 0, u"PDF 1"},
    {"p4", 0, u"PDF 2"},
    {"p4", 0, u"PDF 3"},
    {"p4", 0, u"PDF 4"},
    {"p4", 1, u"PDF 1"},
    {"p4", 2, u"PDF 1"},
    {"p4", 3, u"PDF 1"},
    {"p4", 4, u"PDF 1"},
    {"p5", 0, u"PDF 1", "/2025/09/722.html"},
    {"p5", 0, u"PDF 2"},
    {"p5", 1, u"PDF 1"},
    {"p5", 2, u"PDF 1"},
    {"p5", 3, u"PDF 1"},
    {"p5", kMonthly, u"اختبارات نوفمبر", "/2025/11/prim5-term1-november-tests.html"},
    {"p5", 4, u"PDF 1"},
    {"p6", 0, u"PDF 1"},
    {"p6", 1, u"PDF 1"},
    {"p6", 2, u"PDF 1"},
    {"p6", 3, u"PDF 1"},
    {"p6", 4, u"PDF 1"},
    {"m1", 0, u"PDF 1"},
    {"m1", 0, u"PDF 2"},
    {"m1", 1, u"PDF 1"},
    {"m1", kMonthly, u"اختبارات أكتوبر", "/2025/10/prep1-term1-october-tests.html"},
    {"m1", 3, u"PDF 1"},
    {"m1", 10, u"PDF 1"},
    {"m1", 10, u"PDF 2"},
    {"m1", 11, u"PDF 1"},
    {"m1", 11, u"PDF 2"},
    {"m1", 11, u"PDF 3"},
    {"m1", 11, u"PDF 4"},
    {"m2", 0, u"PDF 1"},
    {"m2", 1, u"PDF 1"},
    {"m2", kMonthly, u"أكتوبر 1", "/2025/10/prep2-term1-october-tests.html"},
    {"m2", kMonthly, u"أكتوبر 2", "/2025/10/prep2-term1-october-tests-2.html"},
    {"m2", 2, u"PDF 1"},
    {"m2", 2, u"PDF 2"},
    {"m2", 2, u"PDF 3"},
    {"m2", 3, u"PDF 1"},
    {"m2", 10, u"PDF 1"},
    {"m3", 0, u"PDF 1"},
    {"m3", 0, u"PDF 2"},
    {"m3", 0, u"PDF 3"},
    {"m3", 1, u"PDF 1"},
    {"m3", 2, u"PDF 1"},
    {"m3", 3, u"PDF 1"},
    {"m3", 11, u"PDF 1"},
    {"s1", 0, u"PDF 1"},
    {"s1", 10, u"PDF 1"},
    {"s1", 10, u"PDF 2"},
    {"s2", 0, u"PDF 1"},
    {"s2", 10, u"PDF 1"},
    {"s3", 0, u"PDF 1"},
    {"s3", 2, u"PDF 1"},
    {"s3", 10, u"PDF 1"},
    {"s3", 10, u"PDF 2"},
    {"s3", 10, u"PDF 3"},
    {"s3", 11, u"PDF 1"},
    {"s3", 12, u"PDF 1", "/2025/12/sec3-unit1-4-test.html"},
};

// "/2025/<month>/<stage><n>-term1-<units>-test[-<copy>].html" for an entry without its own path.
QString usualPath(const BuiltIn &b) {
  static const char *units[] = {"unit1", "unit2", "unit3",  "unit4",   "unit5",   "unit6",  "unit7",
                                "unit8", "unit9", "unit10", "unit1-2", "unit1-3", "unit1-4"};
  static const char *months[] = {"09", "10", "10", "11", "11", "11", "12", "12", "12", "12", "10", "11", "12"};
  const QString id = QString::fromLatin1(b.gradeId);
  const QString stage = id.startsWith(QLatin1Char('p'))   ? QStringLiteral("prim")
                        : id.startsWith(QLatin1Char('m')) ? QStringLiteral("prep")
                                                          : QStringLiteral("sec");
  QString copy;
  const QString label = QString::fromUtf16(b.fileLabel);
  if (label.startsWith(QLatin1String("PDF ")) && label != QLatin1String("PDF 1"))
    copy = QLatin1Char('-') + label.mid(4);
  return QStringLiteral("/2025/%1/%2%3-term1-%4-test%5.html")
      .arg(QString::fromLatin1(months[b.label]), stage, id.mid(1), QString::fromLatin1(units[b.label]), copy);
}

bool containsAny(const QString &text, std::initializer_list<const char16_t *> words) {
  for (const char16_t *w : words)
    if (text.contains(QString::fromUtf16(w))) return true;
  return false;
}

// Whole days from a publication time to now; a time in the future counts as new.
bool publishedWithin21Days(const Post &post) {
  return post.published && post.published->msecsTo(Clock::now()) / 86400000 <= 21;
}

QString bookText(const Post &p) {
  return SmartClassifier::normalize(p.title + QLatin1Char(' ') + p.kind + QLatin1Char(' ') +
                                    p.labels.join(QLatin1Char(' ')));
}

}  // namespace

const QStringList &ExamRepository::unitLabels() {
  static const QStringList labels{QStringLiteral(u"الوحدة الأولى"),        QStringLiteral(u"الوحدة الثانية"),
                                  QStringLiteral(u"الوحدة الثالثة"),       QStringLiteral(u"الوحدة الرابعة"),
                                  QStringLiteral(u"الوحدة الخامسة"),       QStringLiteral(u"الوحدة السادسة"),
                                  QStringLiteral(u"الوحدة السابعة"),       QStringLiteral(u"الوحدة الثامنة"),
                                  QStringLiteral(u"الوحدة التاسعة"),       QStringLiteral(u"الوحدة العاشرة"),
                                  QStringLiteral(u"الوحدة 1 + 2"),         QStringLiteral(u"الوحدة 1 + 2 + 3"),
                                  QStringLiteral(u"الوحدة 1 + 2 + 3 + 4"), QStringLiteral(u"اختبارات الشهور"),
                                  QStringLiteral(u"امتحانات شاملة ونماذج")};
  return labels;
}

const QList<ExamRepoEntry> &ExamRepository::builtInEntries() {
  static const QList<ExamRepoEntry> entries = [] {
    QList<ExamRepoEntry> list;
    const QString host = LibraryHosts::blogHost();
    for (const BuiltIn &b : kBuiltIn) {
      ExamRepoEntry e;
      e.gradeId = QString::fromLatin1(b.gradeId);
      e.unitLabel = unitLabels()[b.label];
      e.fileLabel = QString::fromUtf16(b.fileLabel);
      e.articleUrl = QStringLiteral("https://") + host + (b.path ? QString::fromLatin1(b.path) : usualPath(b));
      e.term = kFirstTerm;
      if (b.label == kFifthUnit) e.badge = QStringLiteral(u"أحدث المواصفات");
      list << e;
    }
    return list;
  }();
  return entries;
}

QString ExamRepository::linkKey(const QString &link) {
  QString key = link.trimmed();
  const qsizetype http = key.indexOf(QLatin1String("http://"));
  if (http >= 0) key.replace(http, 7, QStringLiteral("https://"));
  const qsizetype query = key.indexOf(QLatin1Char('?'));
  return query >= 0 ? key.left(query) : key;
}

QList<ExamRepoEntry> ExamRepository::mergedExamEntries(const PostList &catalogue) {
  QHash<QString, const Post *> byLink;
  for (const Post &p : catalogue)
    if (!p.articleUrl.isEmpty()) byLink.insert(linkKey(p.articleUrl), &p);

  QList<ExamRepoEntry> merged;
  QSet<QString> seen;
  QHash<QString, int> perUnit;
  for (ExamRepoEntry e : builtInEntries()) {
    const QString key = linkKey(e.articleUrl);
    seen.insert(key);
    if (const Post *file = byLink.value(key)) {
      e.file = *file;
      if (file->term != kAll) e.term = file->term;
    }
    perUnit[e.gradeId + QLatin1Char('|') + e.unitLabel] += 1;
    merged << e;
  }
  for (const Post &p : catalogue) {
    if (!p.grade) continue;
    const QString key = linkKey(p.articleUrl);
    if (key.isEmpty() || seen.contains(key)) continue;
    const bool exam =
        p.kind == u"اختبارات" || containsAny(SmartClassifier::normalize(p.title + QLatin1Char(' ') + p.kind),
                                             {u"امتحان", u"اختبار", u"test", u"exam"});
    if (!exam) continue;
    seen.insert(key);
    ExamRepoEntry e;
    e.gradeId = p.grade->gradeId;
    e.unitLabel = detectUnitLabel(p.title);
    const int count = ++perUnit[e.gradeId + QLatin1Char('|') + e.unitLabel];
    e.fileLabel = QStringLiteral("PDF ") + QString::number(count);
    e.articleUrl = p.articleUrl;
    e.term = p.term;
    if (publishedWithin21Days(p)) e.badge = QStringLiteral(u"جديد");
    e.file = p;
    merged << e;
  }
  return merged;
}

QString ExamRepository::detectUnitLabel(const QString &title) {
  const QString t = SmartClassifier::normalize(title);
  const QStringList &l = unitLabels();
  if (containsAny(t, {u"1 + 2 + 3 + 4", u"1-4", u"الول للرابع", u"اولي وحتي الرابعه"})) return l[12];
  if (containsAny(t, {u"1 + 2 + 3", u"1-3", u"اول 3 وحدات", u"اول ثلاث وحدات"})) return l[11];
  if (containsAny(t, {u"1 + 2", u"1-2", u"الوحدتين الاولي والثانيه", u"الوحده الاولي والثانيه"})) return l[10];
  if (containsAny(t, {u"اكتوبر", u"نوفمبر", u"فبراير", u"مارس", u"ابريل", u"شهر "})) return l[13];
  if (t.contains(QLatin1String("unit 10"))) return l[9];
  static const char16_t *ordinals[] = {u"الوحده الاولي",  u"الوحده الثانيه", u"الوحده الثالثه",
                                       u"الوحده الرابعه", u"الوحده الخامسه", u"الوحده السادسه",
                                       u"الوحده السابعه", u"الوحده الثامنه", u"الوحده التاسعه"};
  for (int i = 0; i < 9; ++i) {
    if (t.contains(QString::fromUtf16(ordinals[i])) || t.contains(QStringLiteral("unit %1").arg(i + 1))) return l[i];
  }
  if (t.contains(QStringLiteral(u"الوحده العاشره"))) return l[9];
  return l[14];
}

PostList ExamRepository::assessmentBooks(const PostList &catalogue) {
  PostList out;
  for (const Post &p : catalogue)
    if (containsAny(bookText(p), {u"تقييم", u"اداءات"})) out << p;
  return out;
}

PostList ExamRepository::schoolBooks(const PostList &catalogue) {
  PostList out;
  for (const Post &p : catalogue)
    if (p.kind == u"كتب مدرسية" || containsAny(bookText(p), {u"كتاب الوزاره", u"الكتاب المدرسي", u"student book"}))
      out << p;
  return out;
}

std::optional<GradeDef> ExamRepository::gradeById(const QString &gradeId) { return libraryGradeById(gradeId); }

bool ExamRepository::passes(const QString &itemTerm, const std::optional<GradeDef> &grade, const QString &termFilter,
                            const std::optional<QString> &stageFilter) {
  if (termFilter != kAll && itemTerm != termFilter && itemTerm != kAll) return false;
  if (stageFilter && (!grade || grade->stage != *stageFilter)) return false;
  return true;
}

Post ExamRepository::recordFor(const ExamRepoEntry &entry) {
  const std::optional<GradeDef> g = gradeById(entry.gradeId);
  Post p;
  p.id = entry.articleUrl;
  p.title = QStringLiteral(u"اختبار ") + entry.unitLabel + QStringLiteral(" - ") +
            (g ? g->title : QStringLiteral(u"اللغة الإنجليزية")) + QStringLiteral(" (") + entry.term + QLatin1Char(')');
  p.articleUrl = entry.articleUrl;
  p.summary = QStringLiteral(u"امتحان ") + entry.unitLabel + QStringLiteral(u" في اللغة الإنجليزية لـ ") +
              (g ? g->title : QString()) +
              QStringLiteral(u" مطابق لأحدث المواصفات من مستودع امتحانات فيسبرا الإنجليزية.");
  if (g) p.labels << g->title;
  p.labels << QStringLiteral(u"اختبارات") << entry.unitLabel;
  p.grade = g;
  p.term = entry.term;
  p.kind = QStringLiteral(u"اختبارات");
  p.author = p.pageCount = p.fileSize = QStringLiteral(u"غير مذكور");
  return p;
}
