#include "ai_teacher/teacher_dictionary.h"

#include "dictionary/dictionary_service.h"

namespace {

class AppTeacherDictionary final : public TeacherDictionary {
 public:
  QCoro::Task<> init() override { co_await DictionaryService::init(); }
  QCoro::Task<QList<DictionaryEntry>> search(QString query) override {
    co_return co_await DictionaryService::search(std::move(query));
  }
  QList<DictionaryEntry> searchOfflineInstant(const QString &query) const override {
    return DictionaryService::searchOfflineInstant(query);
  }
  QCoro::Task<std::optional<QString>> translateTextPublic(QString text, QString from, QString to) override {
    co_return co_await DictionaryService::translateTextPublic(std::move(text), std::move(from), std::move(to));
  }
};

std::shared_ptr<TeacherDictionary> &installedDictionary() {
  static std::shared_ptr<TeacherDictionary> dictionary;
  return dictionary;
}

std::shared_ptr<TeacherDictionary> currentDictionary() {
  std::shared_ptr<TeacherDictionary> &slot = installedDictionary();
  if (!slot) slot = std::make_shared<AppTeacherDictionary>();
  return slot;
}

}  // namespace

bool TeacherDictionaryService::isArabicQuery(const QString &text) { return DictionaryService::isArabicQuery(text); }

QCoro::Task<> TeacherDictionaryService::init() {
  std::shared_ptr<TeacherDictionary> keep = currentDictionary();
  co_await keep->init();
}

QCoro::Task<QList<DictionaryEntry>> TeacherDictionaryService::search(QString query) {
  std::shared_ptr<TeacherDictionary> keep = currentDictionary();
  co_return co_await keep->search(std::move(query));
}

QList<DictionaryEntry> TeacherDictionaryService::searchOfflineInstant(const QString &query) {
  return currentDictionary()->searchOfflineInstant(query);
}

QCoro::Task<std::optional<QString>> TeacherDictionaryService::translateTextPublic(QString text, QString from,
                                                                                  QString to) {
  std::shared_ptr<TeacherDictionary> keep = currentDictionary();
  co_return co_await keep->translateTextPublic(std::move(text), std::move(from), std::move(to));
}

void TeacherDictionaryService::install(std::shared_ptr<TeacherDictionary> replacement) {
  installedDictionary() = std::move(replacement);
}

void TeacherDictionaryService::resetForTesting() { installedDictionary().reset(); }
