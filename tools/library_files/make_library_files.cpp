// Writes the library's offline shelf into an asset folder: PDF files made from the app's own
// term-1 content (unit revision sheets, full unit booklets and vocabulary dictation sheets) as
// "library/<id>.pdf", and the backup catalogue "data/catalog_backup.json" that lists them with
// their real page counts and sizes beside the records that need the network.
// Usage: TARNAVELO_ASSETS=<assets folder> QT_QPA_PLATFORM=offscreen make_library_files <assets folder>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstdio>

#include "platform/core/json.h"
#include "worksheets/unit_revision_data_loader.h"
#include "worksheets/unit_revision_pdf_builder.h"
#include "worksheets/vocabulary_dictation_pdf_builder.h"

namespace {

enum class Shape { revision, booklet, dictation };

struct ShippedFile {
  QString worksheetGrade;  // the worksheet tools' grade id
  int unit;
  Shape shape;
  QString published;
};

// The library grade id of a worksheet grade.
QString libraryGradeId(const QString &worksheetGrade) {
  if (worksheetGrade.startsWith(QLatin1String("prep"))) return QStringLiteral("m") + worksheetGrade.back();
  if (worksheetGrade.startsWith(QLatin1String("sec"))) return QStringLiteral("s") + worksheetGrade.at(3);
  return worksheetGrade;
}

// The grade's title without the course name in brackets.
QString plainGradeTitle(const QString &title) {
  const qsizetype bracket = title.indexOf(QLatin1String(" ("));
  return bracket < 0 ? title : title.left(bracket);
}

QString sizeText(qint64 bytes) {
  if (bytes >= 1048576) return QString::number(bytes / 1048576.0, 'f', 1) + QStringLiteral(" MB");
  return QString::number((bytes + 1023) / 1024) + QStringLiteral(" KB");
}

QString fileId(const ShippedFile &file) {
  static const char *shapes[] = {"rev", "booklet", "dictation"};
  return QStringLiteral("shelf-%1-%2-u%3")
      .arg(QString::fromLatin1(shapes[static_cast<int>(file.shape)]), file.worksheetGrade)
      .arg(file.unit);
}

// "Unit n: title", as the built-in units already name themselves.
QString unitName(const UnitRevisionSheetModel &sheet) {
  if (sheet.unitTitle.startsWith(QLatin1String("Unit"))) return sheet.unitTitle;
  return QStringLiteral("Unit %1: %2").arg(sheet.unitNumber).arg(sheet.unitTitle);
}

QByteArray buildBytes(const ShippedFile &file, const UnitRevisionSheetModel &sheet) {
  if (file.shape == Shape::dictation) {
    DictationSheetConfig config;
    config.gradeTitle = sheet.gradeTitle;
    config.unitTitle = unitName(sheet);
    config.teacherName = sheet.teacherName;
    config.modelLetter = QStringLiteral("A");
    config.words = sheet.vocabRows;
    return QCoro::waitFor(VocabularyDictationPdfBuilder::buildPdfBytes(config));
  }
  UnitRevisionSheetModel shaped = sheet;
  if (file.shape == Shape::booklet) shaped = sheet.copyWith({.layoutMode = RevisionSheetLayoutMode::fullBooklet});
  return QCoro::waitFor(UnitRevisionPdfBuilder::buildPdfBytes(shaped));
}

int pageCount(const QByteArray &bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument document;
  document.load(&buffer);
  return document.pageCount();
}

Json shippedRecord(const ShippedFile &file, const UnitRevisionSheetModel &sheet, const QByteArray &bytes) {
  const QString grade = plainGradeTitle(sheet.gradeTitle);
  const QString unit = unitName(sheet);
  QString title, kind, summary;
  switch (file.shape) {
    case Shape::revision:
      title = QStringLiteral(u"مراجعة ليلة الامتحان — %1 — %2 — الترم الأول").arg(unit, grade);
      kind = QStringLiteral(u"مراجعات");
      summary =
          QStringLiteral(u"ورقة مراجعة مركزة لـ %1: الكلمات والقواعد وأخطاء الامتحان وتدريبات بالإجابات.").arg(unit);
      break;
    case Shape::booklet:
      title = QStringLiteral(u"مذكرة شرح وتدريبات — %1 — %2 — الترم الأول").arg(unit, grade);
      kind = QStringLiteral(u"مذكرات");
      summary =
          QStringLiteral(
              u"مذكرة كاملة لـ %1: المفردات بالمرادفات والأضداد، شرح القواعد، الكتابة والقصة، وتدريبات بنموذج الإجابة.")
              .arg(unit);
      break;
    case Shape::dictation:
      title = QStringLiteral(u"إملاء كلمات %1 — %2 — الترم الأول").arg(unit, grade);
      kind = QStringLiteral(u"كلمات");
      summary = QStringLiteral(u"ورقة إملاء لكلمات %1 مع مفتاح الإجابة للمعلم وولي الأمر.").arg(unit);
      break;
  }
  return Json{{"id", json::toStd(fileId(file))},
              {"title", json::toStd(title)},
              {"articleUrl", ""},
              {"image", ""},
              {"summary", json::toStd(summary + QStringLiteral(u" ملف مرفق مع التطبيق يعمل بدون إنترنت."))},
              {"labels", Json::array({json::toStd(kind), json::toStd(grade)})},
              {"gradeId", json::toStd(libraryGradeId(file.worksheetGrade))},
              {"term", json::toStd(QStringLiteral(u"الترم الأول"))},
              {"kind", json::toStd(kind)},
              {"author", json::toStd(QStringLiteral(u"غير مذكور"))},
              {"pageCount", std::to_string(pageCount(bytes))},
              {"fileSize", json::toStd(sizeText(bytes.size()))},
              {"published", json::toStd(file.published)}};
}

// Files that need the network: every library grade, term and kind the classifier knows, and the
// assessment and school books of the repository page.
struct OnlineRecord {
  const char16_t *id, *gradeId, *title, *kind, *term, *published;
};
const OnlineRecord kOnline[] = {
    {u"online-kg1-phonics", u"kg1", u"تأسيس الحروف والأصوات Phonics — KG1", u"مذكرات", u"الكل",
     u"2026-09-05T00:00:00.000"},
    {u"online-kg2-stories", u"kg2", u"قصص مصورة للأطفال — KG2 — الترم الثاني", u"قصص", u"الترم الثاني",
     u"2026-10-02T00:00:00.000"},
    {u"online-p1-connect", u"p1", u"مذكرة Connect 1 — الصف الأول الابتدائي — الترم الأول", u"مذكرات", u"الترم الأول",
     u"2026-09-12T00:00:00.000"},
    {u"online-p2-words", u"p2", u"كلمات وجمل الوحدات — الصف الثاني الابتدائي — الترم الثاني", u"كلمات", u"الترم الثاني",
     u"2026-10-11T00:00:00.000"},
    {u"online-p3-october", u"p3", u"امتحانات شهر أكتوبر — الصف الثالث الابتدائي", u"امتحانات", u"الترم الأول",
     u"2026-10-20T00:00:00.000"},
    {u"online-p4-explain", u"p4", u"شرح وتدريبات قواعد الوحدة الأولى — الصف الرابع الابتدائي", u"شرح", u"الترم الأول",
     u"2026-09-25T00:00:00.000"},
    {u"online-p4-assessments", u"p4", u"كتاب التقييمات الأسبوعية — الصف الرابع الابتدائي — الترم الأول", u"مذكرات",
     u"الترم الأول", u"2026-09-28T00:00:00.000"},
    {u"online-p5-paragraphs", u"p5", u"براجرافات مترجمة — الصف الخامس الابتدائي — الترم الثاني", u"براجراف",
     u"الترم الثاني", u"2026-11-03T00:00:00.000"},
    {u"online-p6-external", u"p6", u"كتاب المعاصر — الصف السادس الابتدائي — الترم الأول", u"كتب خارجية", u"الترم الأول",
     u"2026-09-18T00:00:00.000"},
    {u"online-p6-school-book", u"p6", u"كتاب الوزارة — الصف السادس الابتدائي — الترم الثاني", u"كتب", u"الترم الثاني",
     u"2026-11-15T00:00:00.000"},
    {u"online-m1-grammar", u"m1", u"قواعد الأزمنة Grammar — الصف الأول الإعدادي — الترم الثاني", u"قواعد",
     u"الترم الثاني", u"2026-11-20T00:00:00.000"},
    {u"online-m2-story", u"m2", u"ملخص وأسئلة القصة — الصف الثاني الإعدادي", u"قصص", u"الكل",
     u"2026-10-06T00:00:00.000"},
    {u"online-m3-assessments", u"m3", u"كتاب التقييمات والأداءات الصفية — الصف الثالث الإعدادي — الترم الأول",
     u"مذكرات", u"الترم الأول", u"2026-10-01T00:00:00.000"},
    {u"online-s1-student-book", u"s1", u"الكتاب المدرسي Student Book — الصف الأول الثانوي — الترم الأول", u"كتب",
     u"الترم الأول", u"2026-09-08T00:00:00.000"},
    {u"online-s2-writing", u"s2", u"براجرافات وإيميلات Writing — الصف الثاني الثانوي", u"براجراف", u"الكل",
     u"2026-11-09T00:00:00.000"},
    {u"online-s3-novel", u"s3", u"ملخص الرواية وأسئلة الفصول — الصف الثالث الثانوي", u"قصص", u"الكل",
     u"2026-10-14T00:00:00.000"},
    {u"online-s3-term2-exams", u"s3", u"امتحانات تجريبية — الصف الثالث الثانوي — الترم الثاني", u"امتحانات",
     u"الترم الثاني", u"2026-12-05T00:00:00.000"},
    {u"online-general-grammar", u"general", u"كورس تأسيس Grammar للمبتدئين", u"قواعد", u"الكل",
     u"2026-09-01T00:00:00.000"},
    {u"online-general-bit-by-bit", u"general", u"كتاب Bit by Bit للمراجعة الشاملة", u"كتب خارجية", u"الكل",
     u"2026-12-08T00:00:00.000"},
};

Json onlineRecord(const OnlineRecord &r) {
  const QString kind = QString::fromUtf16(r.kind);
  const QString title = QString::fromUtf16(r.title);
  return Json{{"id", json::toStd(QString::fromUtf16(r.id))},
              {"title", json::toStd(title)},
              {"articleUrl", ""},
              {"image", ""},
              {"summary", json::toStd(title)},
              {"labels", Json::array({json::toStd(kind)})},
              {"gradeId", json::toStd(QString::fromUtf16(r.gradeId))},
              {"term", json::toStd(QString::fromUtf16(r.term))},
              {"kind", json::toStd(kind)},
              {"author", json::toStd(QStringLiteral(u"غير مذكور"))},
              {"pageCount", ""},
              {"fileSize", ""},
              {"published", json::toStd(QString::fromUtf16(r.published))}};
}

bool writeFile(const QString &path, const QByteArray &bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return false;
  return file.commit();
}

}  // namespace

int main(int argc, char **argv) {
  QStandardPaths::setTestModeEnabled(true);  // the loader's preferences stay out of the user's own
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_library_files <assets folder>\n");
    return 2;
  }
  const QString assets = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(assets + QStringLiteral("/library"));

  const QList<ShippedFile> shipped{
      {QStringLiteral("p4"), 1, Shape::revision, QStringLiteral("2026-12-10T00:00:00.000")},
      {QStringLiteral("p4"), 2, Shape::booklet, QStringLiteral("2026-10-04T00:00:00.000")},
      {QStringLiteral("p5"), 1, Shape::revision, QStringLiteral("2026-12-09T00:00:00.000")},
      {QStringLiteral("p5"), 2, Shape::dictation, QStringLiteral("2026-10-12T00:00:00.000")},
      {QStringLiteral("p6"), 1, Shape::revision, QStringLiteral("2026-11-30T00:00:00.000")},
      {QStringLiteral("prep1"), 1, Shape::revision, QStringLiteral("2026-11-28T00:00:00.000")},
      {QStringLiteral("prep1"), 2, Shape::booklet, QStringLiteral("2026-10-18T00:00:00.000")},
      {QStringLiteral("prep2"), 1, Shape::revision, QStringLiteral("2026-11-25T00:00:00.000")},
      {QStringLiteral("prep2"), 3, Shape::dictation, QStringLiteral("2026-11-01T00:00:00.000")},
      {QStringLiteral("prep3"), 1, Shape::revision, QStringLiteral("2026-11-22T00:00:00.000")},
      {QStringLiteral("sec1"), 1, Shape::revision, QStringLiteral("2026-11-20T00:00:00.000")},
      {QStringLiteral("sec1"), 2, Shape::dictation, QStringLiteral("2026-10-25T00:00:00.000")},
      {QStringLiteral("sec2_bac"), 1, Shape::revision, QStringLiteral("2026-11-18T00:00:00.000")},
      {QStringLiteral("sec3"), 1, Shape::revision, QStringLiteral("2026-11-16T00:00:00.000")},
      {QStringLiteral("sec3"), 2, Shape::booklet, QStringLiteral("2026-10-30T00:00:00.000")},
  };

  Json posts = Json::array();
  for (const ShippedFile &file : shipped) {
    const UnitRevisionSheetModel sheet = QCoro::waitFor(
        UnitRevisionDataLoader::loadUnitSheet(file.worksheetGrade, QStringLiteral("Tarnavelo"), file.unit));
    const QByteArray bytes = buildBytes(file, sheet);
    if (bytes.isEmpty() || pageCount(bytes) < 1) {
      std::fprintf(stderr, "no PDF for %s\n", qPrintable(fileId(file)));
      return 1;
    }
    if (!writeFile(assets + QStringLiteral("/library/") + fileId(file) + QStringLiteral(".pdf"), bytes)) return 1;
    posts.push_back(shippedRecord(file, sheet, bytes));
    std::printf("%s: %d pages, %lld bytes\n", qPrintable(fileId(file)), pageCount(bytes),
                static_cast<long long>(bytes.size()));
  }
  for (const OnlineRecord &record : kOnline) posts.push_back(onlineRecord(record));

  // The records of the first backup stay as they were: caches and favourites name their ids.
  const QString backupPath = assets + QStringLiteral("/data/catalog_backup.json");
  QFile old(backupPath);
  if (old.open(QIODevice::ReadOnly)) {
    if (auto parsed = json::parse(old.readAll()); parsed && parsed->is_array()) {
      for (const Json &post : *parsed) {
        const std::string id = post.value("id", "");
        if (id.rfind("backup-", 0) == 0) posts.push_back(post);
      }
    }
    old.close();
  }
  if (!writeFile(backupPath, QByteArray::fromStdString(posts.dump(2)) + '\n')) return 1;
  std::printf("%zu catalogue records\n", posts.size());
  return 0;
}
