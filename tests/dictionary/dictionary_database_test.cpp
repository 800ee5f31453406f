// The authored word lists and the offline database built from them and the units.
#include <QHash>
#include <QSet>
#include <functional>

#include "curriculum/curriculum_map_service.h"
#include "dictionary/curriculum_dictionary.h"
#include "dictionary/dictionary_text.h"
#include "dictionary/word_list_files.h"
#include "dictionary_fixture.h"

// Sizes and end rows are pinned because the database test below finds entries by position:
// curriculum rows fill 0 to 213, so adding or removing one shifts the later indexes there.
TEST(DictionaryContent, WordListsHaveTheirSizesAndEveryRowIsComplete) {
  const QList<CurriculumWordEntry> &rows = CurriculumDictionary::allEntries();
  ASSERT_EQ(rows.size(), 214);
  QHash<QString, int> kinds;
  for (const CurriculumWordEntry &r : rows) {
    EXPECT_EQ(r.word, r.word.toLower());
    EXPECT_FALSE(r.ar.isEmpty() || r.phonetic.isEmpty() || r.exampleEn.isEmpty() || r.exampleAr.isEmpty() ||
                 r.synonyms.isEmpty())
        << r.word.toStdString();
    ++kinds[r.type];
  }
  // These four kinds add up to 178 of the 214 rows; the other 36 carry other labels, which are
  // counted but not asserted.
  EXPECT_EQ(kinds.value(QStringLiteral(u"اسم")), 73);
  EXPECT_EQ(kinds.value(QStringLiteral(u"صفة")), 40);
  EXPECT_EQ(kinds.value(QStringLiteral(u"فعل")), 39);
  EXPECT_EQ(kinds.value(QStringLiteral(u"فعل غير منتظم")), 26);
  EXPECT_EQ(rows.first().word, QStringLiteral("school"));
  EXPECT_EQ(rows.last().word, QStringLiteral("plural"));

  // These 65 rows are the sizes before merging. The database keeps 15, 15 and 7 of them, so 6, 21
  // and 1 repeat a word already there.
  EXPECT_EQ(word_list_files::stageVocabulary().size(), 21);
  EXPECT_EQ(word_list_files::irregularVerbs().size(), 36);
  EXPECT_EQ(word_list_files::expressions().size(), 8);
  for (const auto *list :
       {&word_list_files::stageVocabulary(), &word_list_files::irregularVerbs(), &word_list_files::expressions()})
    for (const DictionaryEntry &e : *list)
      EXPECT_FALSE(e.ar.isEmpty() || e.phonetic.isEmpty() || e.exampleEn.isEmpty() || e.exampleAr.isEmpty())
          << e.word.toStdString();
  const DictionaryEntry &go = word_list_files::irregularVerbs()[21];
  EXPECT_EQ(go.word, QStringLiteral("go"));
  EXPECT_EQ(go.forms, QStringLiteral("V1: go | V2: went | V3: gone"));
  EXPECT_EQ(word_list_files::irregularVerbs()[10].word, QStringLiteral("do"));
}

// Sources are merged in a fixed order and a word already present is not added again, so swapping
// two sources would change both the positions and which row a shared word shows.
TEST_F(DictionaryTest, DatabaseKeepsTheFirstSourceOfEachWordThenAddsUnitWords) {
  const QList<DictionaryEntry> &db = DictionaryService::allOfflineEntries();
  // 214 curriculum rows + 15 + 15 + 7 fixed rows not already there, then the unit's new words.
  ASSERT_EQ(db.size(), 251 + 2);
  // Block edges: 214 + 15 = 229 starts the verbs, 229 + 15 = 244 starts the expressions, and 244 +
  // 7 = 251 puts the last expression at 250.
  EXPECT_EQ(db[214].word, QStringLiteral("challenge"));
  EXPECT_EQ(db[229].word, QStringLiteral("be"));
  EXPECT_EQ(db[250].word, QStringLiteral("piece of cake"));
  const QList<DictionaryEntry> achieve = DictionaryService::searchOfflineInstant(QStringLiteral("achieve"));
  ASSERT_FALSE(achieve.isEmpty());
  EXPECT_EQ(achieve.first().category, QStringLiteral(u"معجم المنهج"));

  const DictionaryEntry &voyage = db[251];
  EXPECT_EQ(voyage.word, QStringLiteral("voyage"));
  // The first item's answer position 7 is held to its last option, "voyage".
  EXPECT_EQ(voyage.exampleEn, QStringLiteral("The voyage to Aswan took ten hours."));
  EXPECT_EQ(voyage.gradeId, QStringLiteral("p6"));
  EXPECT_EQ(voyage.unitLabel, QStringLiteral(u"الصف السادس الابتدائي • Unit 3"));
  EXPECT_EQ(voyage.category, QStringLiteral(u"المرحلة الابتدائية"));
  const DictionaryEntry &ticket = db[252];
  EXPECT_EQ(ticket.word, QStringLiteral("ticket"));
  EXPECT_EQ(ticket.exampleEn, QStringLiteral("We studied the term \"ticket\" in Unit 3: Travel."));

  // The grade's own unit words come ahead of the shared list: school is row 0 of the database but
  // third here. The size check guards index 2 below.
  const QList<DictionaryEntry> grade = DictionaryService::getEntriesForGrade(QStringLiteral("p6"));
  ASSERT_GE(grade.size(), 3);
  EXPECT_EQ(grade[0].word, QStringLiteral("voyage"));
  EXPECT_EQ(grade[2].word, QStringLiteral("school"));  // then the curriculum list
}

// Input is trimmed and lower-cased, and endings come off: "libraries" gives library by turning ies
// into y, "writing" gives write by putting e back. "leaves" must come back unchanged, so a word
// the list holds is not cut to a stem.
TEST(DictionaryContent, CurriculumFindTakesCommonEndingsOff) {
  const QList<std::pair<const char *, const char *>> cases = {{"Teachers ", "teacher"}, {"libraries", "library"},
                                                              {"writing", "write"},     {"leaves", "leaves"},
                                                              {"studied", "study"},     {"Quiz", "quiz"}};
  for (const auto &[text, word] : cases) {
    const auto found = CurriculumDictionary::find(QString::fromUtf8(text));
    ASSERT_TRUE(found) << text;
    EXPECT_EQ(found->word, QString::fromUtf8(word)) << text;
  }
  EXPECT_FALSE(CurriculumDictionary::find(QStringLiteral("is")));
  EXPECT_FALSE(CurriculumDictionary::find(QStringLiteral("  ")));
}

TEST(DictionaryContent, EntryJsonKeepsItsThirteenKeysAndRefusesWrongKinds) {
  DictionaryEntry e{QStringLiteral("go"), QStringLiteral(u"يذهب"), QStringLiteral("v")};
  e.synonyms = {QStringLiteral("leave")};
  const Json j = e.toJson();
  QStringList keys;
  // The joined keys are compared in iteration order, so this fails if Json sorts its keys:
  // antonyms would then come first.
  for (auto it = j.begin(); it != j.end(); ++it) keys << json::toQ(it.key());
  EXPECT_EQ(
      keys.join(','),
      QStringLiteral(
          "word,ar,type,phonetic,exampleEn,exampleAr,synonyms,antonyms,collocations,category,forms,gradeId,unitLabel"));
  EXPECT_TRUE(j["phonetic"].is_null());
  const DictionaryEntry back = DictionaryEntry::fromJson(j);
  EXPECT_EQ(back.synonyms, e.synonyms);
  EXPECT_TRUE(back.phonetic.isNull());
  const DictionaryEntry empty = DictionaryEntry::fromJson(Json::object());
  EXPECT_EQ(empty.type, QStringLiteral(u"مفردة"));
  EXPECT_THROW(DictionaryEntry::fromJson(Json{{"word", 5}}), std::exception);
}

// A card shown again for an entry must show that entry: any field told apart, an absent text
// from an empty one too (they are stored, and copied, differently).
TEST(DictionaryContent, EntriesAreTheSameOnlyWhenEveryFieldIs) {
  // All thirteen fields have content, so clearing, chopping or editing one below makes a real
  // difference.
  DictionaryEntry full{QStringLiteral("go"),       QStringLiteral(u"يذهب"),  QStringLiteral("v"),
                       QStringLiteral("/gəʊ/"),    QStringLiteral("Go!"),    QStringLiteral(u"اذهب!"),
                       {QStringLiteral("leave")},  {QStringLiteral("stay")}, {QStringLiteral("go home")},
                       QStringLiteral(u"الأفعال"), QStringLiteral("V1: go"), QStringLiteral("p6"),
                       QStringLiteral("Unit 1")};
  EXPECT_TRUE(full.sameAs(DictionaryEntry(full)));
  // One change per field, in the order of the values above, so the number in a failure message
  // points to the field: change 3 is phonetic, change 6 is synonyms. A new field needs a line
  // here.
  const QList<std::function<void(DictionaryEntry &)>> changes = {
      [](DictionaryEntry &e) { e.word = QStringLiteral("Go"); },
      [](DictionaryEntry &e) { e.ar += u'.'; },
      [](DictionaryEntry &e) { e.type.clear(); },
      [](DictionaryEntry &e) { e.phonetic = QString(); },
      [](DictionaryEntry &e) { e.exampleEn += u' '; },
      [](DictionaryEntry &e) { e.exampleAr.chop(1); },
      [](DictionaryEntry &e) { e.synonyms << QStringLiteral("depart"); },
      [](DictionaryEntry &e) { e.antonyms.clear(); },
      [](DictionaryEntry &e) { e.collocations[0] = QStringLiteral("go out"); },
      [](DictionaryEntry &e) { e.category = QStringLiteral(u"مصطلحات"); },
      [](DictionaryEntry &e) { e.forms = QStringLiteral("V1: go | V2: went"); },
      [](DictionaryEntry &e) { e.gradeId = QStringLiteral("p5"); },
      [](DictionaryEntry &e) { e.unitLabel = QString(); },
  };
  for (qsizetype i = 0; i < changes.size(); ++i) {
    // A fresh copy each round keeps changes from piling up, so a false answer comes from one field
    // alone. Both directions are asked because the comparison must be symmetric.
    DictionaryEntry changed = full;
    changes[i](changed);
    EXPECT_FALSE(full.sameAs(changed)) << "change " << i;
    EXPECT_FALSE(changed.sameAs(full)) << "change " << i;
  }
  // QString's == calls a null and an empty text equal, so comparing with it alone would miss this
  // pair; sameAs has to tell nullness apart as well.
  DictionaryEntry absent = full, empty = full;
  absent.phonetic = QString();
  empty.phonetic = QStringLiteral("");
  EXPECT_FALSE(absent.sameAs(empty));
}

TEST(DictionaryText, KindLabelsStemsAndDistances) {
  // "pronoun" contains "noun" and "adverb" contains "verb", so matching on part of the text would
  // have to try the longer names first. A null kind gets the general label, and an unknown one is
  // handed back as it came.
  EXPECT_EQ(dictionary_text::mapPartOfSpeech(QStringLiteral("pronoun")), QStringLiteral(u"ضمير (Pronoun)"));
  EXPECT_EQ(dictionary_text::mapPartOfSpeech(QStringLiteral(" Noun")), QStringLiteral(u"اسم (Noun)"));
  EXPECT_EQ(dictionary_text::mapPartOfSpeech(QStringLiteral("adverb")), QStringLiteral(u"ظرف / حال (Adverb)"));
  EXPECT_EQ(dictionary_text::mapPartOfSpeech(QString()), QStringLiteral(u"مفردة"));
  EXPECT_EQ(dictionary_text::mapPartOfSpeech(QStringLiteral("numeral")), QStringLiteral("numeral"));
  using S = QSet<QString>;
  // Candidates are guesses, not necessarily words: "running" gives runn without ing, runne with an
  // e added, and run with the doubled letter dropped. "studies" is cut by s, by es, and by turning
  // ies into y.
  EXPECT_EQ(dictionary_text::stemWordCandidates(QStringLiteral("studies")), (S{"study", "studi", "studie"}));
  EXPECT_EQ(dictionary_text::stemWordCandidates(QStringLiteral("running")), (S{"runn", "runne", "run"}));
  EXPECT_EQ(dictionary_text::stemWordCandidates(QStringLiteral("happily")), (S{"happi", "happy"}));
  EXPECT_TRUE(dictionary_text::stemWordCandidates(QStringLiteral("is")).isEmpty());
  EXPECT_EQ(dictionary_text::levenshteinDistance(QStringLiteral("jurney"), QStringLiteral("journey")), 1);
  EXPECT_EQ(dictionary_text::levenshteinDistance(QString(), QStringLiteral("abc")), 3);
  EXPECT_EQ(dictionary_text::normalizeArabic(QStringLiteral(u" المَدْرَسَة ")), QStringLiteral(u"المدرسه"));
}

// The near-spelling search asks only whether a word is within one or two edits: the bounded
// distance gives the whole distance up to its limit and limit + 1 beyond, over a table of pairs
// (equal, empty, one or more edits at either end, swapped letters, Arabic, lengths apart).
TEST(DictionaryText, DistanceWithinALimitIsTheDistanceUpToTheLimit) {
  const QStringList words = {"",
                             "a",
                             "ab",
                             "ba",
                             "abc",
                             "journey",
                             "jurney",
                             "jorney",
                             "journeys",
                             "yenruoj",
                             "kitten",
                             "sitting",
                             "photosynthesis",
                             "photosinthesys",
                             "environment",
                             "enviroment",
                             QStringLiteral(u"مدرسة"),
                             QStringLiteral(u"مدرسه"),
                             QStringLiteral(u"المدرسة"),
                             QStringLiteral(u"مُدَرِّسَة")};
  // Twenty words in both orders at four limits make 1600 checks. For "ab" and "ba" the distance is
  // 2, as a swap costs two edits, so limits 0 to 3 expect 1, 2, 2, 2.
  for (const QString &a : words)
    for (const QString &b : words)
      for (int limit = 0; limit <= 3; ++limit)
        EXPECT_EQ(dictionary_text::levenshteinDistanceWithin(a, b, limit),
                  std::min(dictionary_text::levenshteinDistance(a, b), limit + 1))
            << a.toStdString() << " / " << b.toStdString() << " within " << limit;
  // The table only compares two functions with each other; these fixed numbers would catch both
  // being wrong alike. A result of 3 is exact under limit 3 but means "beyond" under limit 2, so a
  // caller must compare it with the limit it passed.
  EXPECT_EQ(dictionary_text::levenshteinDistanceWithin(QStringLiteral("kitten"), QStringLiteral("sitting"), 3), 3);
  EXPECT_EQ(dictionary_text::levenshteinDistanceWithin(QStringLiteral("kitten"), QStringLiteral("sitting"), 2), 3);
  EXPECT_EQ(dictionary_text::levenshteinDistanceWithin(QStringLiteral("jurney"), QStringLiteral("journey"), 1), 1);
}

// With the shipped banks merged in, the dictionary gives every word of the curriculum map's
// lessons and of the built-in units a meaning someone wrote, not the "مفردة مقررة في ..." line it
// puts beside a unit word it knows nothing about.
TEST_F(DictionaryTest, EveryCurriculumWordHasItsMeaningOnceTheBanksAreMerged) {
  if (qEnvironmentVariableIsEmpty("TARNAVELO_ASSETS")) GTEST_SKIP() << "needs the shipped banks";
  // The asset root and the units are put in place before init, so that the entries are built from
  // them; nullopt lifts the units set for tests.
  AssetBundle::setRootForTesting(qEnvironmentVariable("TARNAVELO_ASSETS"));
  ComprehensiveCurriculumBank::setBaseUnitsForTesting(std::nullopt);
  runTask(DictionaryService::init());
  QHash<QString, QString> meanings;
  for (const DictionaryEntry &e : DictionaryService::allOfflineEntries()) meanings.insert(e.key(), e.ar);
  QStringList words;
  for (const UnitRef &unit : ComprehensiveCurriculumBank::baseUnits()) words += unit->vocabulary;
  for (const CurriculumGradeMap &grade : CurriculumMapService::allGradeMaps())
    for (const CurriculumUnitMap &unit : grade.units)
      for (const CurriculumLesson &lesson : unit.lessons) words += lesson.vocabulary;
  QStringList faults;
  for (const QString &word : words) {
    const QString meaning = meanings.value(DictionaryEntry::keyOf(word));
    // A lookup of an unknown key gives an empty text, so a word missing from the dictionary and
    // one without a meaning are both caught; the prefix catches the filler line whatever unit it
    // names.
    if (meaning.isEmpty() || meaning.startsWith(QStringLiteral(u"مفردة مقررة"))) faults << word + u' ' + meaning;
  }
  // Without this floor the test would pass on empty lists, since no words means no faults.
  // Repeated words count each time.
  EXPECT_GT(words.size(), 1500);
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " words:\n" << faults.mid(0, 40).join(u'\n').toStdString();
}
