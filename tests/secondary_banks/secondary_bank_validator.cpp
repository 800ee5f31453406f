#include "secondary_bank_validator.h"

#include <QRegularExpression>
#include <QSet>

namespace {

const QString kGap = QString(24, QLatin1Char('.'));

QString str(const Json &item, const char *key) { return json::string(item, key); }

QStringList keysOf(const Json &item) {
  QStringList keys;
  if (item.is_object())
    for (auto it = item.begin(); it != item.end(); ++it) keys << QString::fromStdString(it.key());
  return keys;
}

int wordCount(const QString &text) {
  return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size();
}

bool hasArabic(const QString &text) {
  return text.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]")));
}

// Every run of four or more full stops must be exactly one gap long.
bool dotRunsAre(const QString &text, int dots) {
  auto runs = QRegularExpression(QStringLiteral("\\.{4,}")).globalMatch(text);
  while (runs.hasNext())
    if (runs.next().capturedLength() != dots) return false;
  return true;
}

class Checker {
 public:
  Checker(const GradeExpectation &grade) : grade_(grade) {}

  QStringList run(const UnitList &units) {
    if (units.size() != grade_.units.size())
      fail(QStringLiteral("%1 units instead of %2").arg(units.size()).arg(grade_.units.size()));
    for (qsizetype i = 0; i < units.size() && i < grade_.units.size(); ++i) {
      where_ = QStringLiteral("%1 unit %2").arg(grade_.gradeId).arg(i + 1);
      checkUnit(*units[i], grade_.units[i], static_cast<int>(i + 1));
    }
    if (grade_.passageStemsWithGap >= 0 && passageStemsWithGap_ != grade_.passageStemsWithGap)
      fail(QStringLiteral("%1 passage stems have a gap instead of %2")
               .arg(passageStemsWithGap_)
               .arg(grade_.passageStemsWithGap));
    return problems_;
  }

 private:
  void fail(const QString &what) { problems_ << (where_.isEmpty() ? what : where_ + QStringLiteral(": ") + what); }
  void expectEq(const QString &what, const QString &got, const QString &want) {
    if (got != want) fail(QStringLiteral("%1 is \"%2\", expected \"%3\"").arg(what, got, want));
  }
  void expectCount(const QString &what, qsizetype got, qsizetype want) {
    if (got != want) fail(QStringLiteral("%1: %2 instead of %3").arg(what).arg(got).arg(want));
  }
  void expectKeys(const QString &what, const Json &item, const QStringList &keys) {
    if (keysOf(item) != keys) fail(QStringLiteral("%1 has keys %2").arg(what, keysOf(item).join(QLatin1Char(','))));
  }

  void checkUnit(const ModernUnitData &u, const UnitExpectation &e, int number) {
    expectEq(QStringLiteral("grade id"), u.gradeId, grade_.gradeId);
    expectEq(QStringLiteral("grade name"), u.gradeNameAr, grade_.gradeNameAr);
    expectEq(QStringLiteral("curriculum title"), u.curriculumTitle, grade_.curriculumTitle);
    if (u.unitNumber != number) fail(QStringLiteral("unit number %1").arg(u.unitNumber));
    if (u.schoolType != SchoolType::government) fail(QStringLiteral("school type"));
    expectEq(QStringLiteral("English title"), u.unitTitleEn, e.titleEn);
    expectEq(QStringLiteral("Arabic title"), u.unitTitleAr, e.titleAr);
    expectEq(QStringLiteral("grammar title"), u.grammarTitle, e.grammar);
    checkVocabulary(u.vocabulary, e.vocabulary);
    if (e.vocabularyFromEarlierUnits >= 0) {
      int repeated = 0;
      for (const QString &w : u.vocabulary) repeated += earlierVocabulary_.contains(w) ? 1 : 0;
      expectCount(QStringLiteral("review vocabulary from earlier units"), repeated, e.vocabularyFromEarlierUnits);
    }
    for (const QString &w : u.vocabulary) earlierVocabulary_.insert(w);
    checkListening(u.listening, e.listening);
    checkMcqPool(u.mcqs, e);
    checkBoxFill(u.boxFill, e.boxFill);
    checkPassages(u.passages, e);
    checkBrackets(u.brackets, e);
    checkNovel(u.punctuation, e.novelPrefixes);
    checkWriting(u.writing, e);
    checkMrq(u.mrqPool, e);
    checkTranslations(u.translationPool, e.translations);
    expectCount(QStringLiteral("reorder items"), u.reorderPool.size(), 0);
  }

  void checkVocabulary(const QStringList &words, int count) {
    expectCount(QStringLiteral("vocabulary"), words.size(), count);
    QSet<QString> seen;
    for (const QString &w : words) {
      const QString key = w.trimmed().toLower();
      if (key.isEmpty() || seen.contains(key)) fail(QStringLiteral("vocabulary entry \"%1\" empty or repeated").arg(w));
      seen.insert(key);
    }
  }

  void checkListening(const QList<Json> &sets, const QList<ListeningExpectation> &expected) {
    expectCount(QStringLiteral("listening sets"), sets.size(), expected.size());
    for (qsizetype s = 0; s < sets.size() && s < expected.size(); ++s) {
      const Json &set = sets[s];
      const ListeningExpectation &e = expected[s];
      const QString what = QStringLiteral("listening set %1").arg(s + 1);
      expectKeys(what, set, {QStringLiteral("name"), QStringLiteral("material"), QStringLiteral("questions")});
      if (!e.name.isEmpty()) expectEq(what + QStringLiteral(" name"), str(set, "name"), e.name);
      if (!e.nameEnd.isEmpty() && !str(set, "name").endsWith(e.nameEnd)) fail(what + QStringLiteral(" name ending"));
      if (!e.material.isEmpty()) expectEq(what + QStringLiteral(" material"), str(set, "material"), e.material);
      if (!e.materialEnd.isEmpty() && !str(set, "material").endsWith(e.materialEnd))
        fail(what + QStringLiteral(" material ending"));
      const Json &questions = set.value("questions", Json::array());
      expectCount(what + QStringLiteral(" statements"), questions.size(), 4);
      QList<int> falseAt;
      for (size_t q = 0; q < questions.size(); ++q) {
        expectKeys(what + QStringLiteral(" statement"), questions[q], {QStringLiteral("q"), QStringLiteral("ans")});
        const QString ans = str(questions[q], "ans");
        if (ans != QLatin1String("True") && ans != QLatin1String("False"))
          fail(what + QStringLiteral(" answer ") + ans);
        if (ans == QLatin1String("False")) falseAt << static_cast<int>(q);
        if (str(questions[q], "q").isEmpty()) fail(what + QStringLiteral(" empty statement"));
      }
      expectCount(what + QStringLiteral(" false statements"), falseAt.size(), e.falseCount);
      if (e.falseAt >= 0 && falseAt != QList<int>{e.falseAt}) fail(what + QStringLiteral(" false statement position"));
    }
  }

  // Four distinct options, the right one first, exactly the three keys.
  void checkMcq(const QString &what, const Json &item) {
    expectKeys(what, item, {QStringLiteral("q"), QStringLiteral("options"), QStringLiteral("correct")});
    const QStringList options = json::stringList(item, "options");
    if (options.size() != 4 || !item.value("options", Json()).is_array() || item["options"].size() != 4)
      fail(what + QStringLiteral(" needs four options"));
    if (QSet<QString>(options.begin(), options.end()).size() != options.size() || options.contains(QString()))
      fail(what + QStringLiteral(" has empty or repeated options"));
    if (!item.value("correct", Json()).is_number_integer() || json::integer(item, "correct", -1) != 0)
      fail(what + QStringLiteral(" correct is not 0"));
    if (!dotRunsAre(str(item, "q"), 24)) fail(what + QStringLiteral(" gap is not 24 full stops"));
  }

  void checkMcqPool(const QList<Json> &mcqs, const UnitExpectation &e) {
    expectCount(QStringLiteral("MCQs"), mcqs.size(), e.mcqs);
    const qsizetype firstTranslation = mcqs.size() - e.translationMcqTail.size();
    for (qsizetype i = 0; i < mcqs.size(); ++i) {
      const QString what = QStringLiteral("MCQ %1").arg(i + 1);
      checkMcq(what, mcqs[i]);
      const QString q = str(mcqs[i], "q");
      const int gaps = static_cast<int>(q.count(kGap));
      const bool gapless = e.mcqsWithoutGap.contains(static_cast<int>(i));
      if (gapless != (gaps == 0))
        fail(what + (gapless ? QStringLiteral(" should have no gap") : QStringLiteral(" lacks a gap")));
      if (e.mcqsWithTwoGaps.contains(static_cast<int>(i))) {
        if (gaps != 2) fail(what + QStringLiteral(" should have two gaps"));
        for (const QString &o : json::stringList(mcqs[i], "options"))
          if (!o.contains(QStringLiteral(" / "))) fail(what + QStringLiteral(" option lacks \" / \""));
      }
      if (gapless && i < firstTranslation && !grade_.gaplessMcqStart.isEmpty() &&
          !(q.startsWith(grade_.gaplessMcqStart) && q.endsWith(QLatin1Char('?'))))
        fail(what + QStringLiteral(" should ask \"%1 ...?\"").arg(grade_.gaplessMcqStart));
      const bool translation = q.contains(QStringLiteral("translation"), Qt::CaseInsensitive);
      if (i >= firstTranslation) {
        const QString language = e.translationMcqTail[i - firstTranslation];
        const QString stem = QStringLiteral("Choose the correct %1 translation: \"").arg(language);
        if (!q.startsWith(stem) || !q.endsWith(QLatin1Char('"'))) fail(what + QStringLiteral(" translation stem"));
        const bool optionsArabic = hasArabic(json::stringList(mcqs[i], "options").join(QString()));
        if (optionsArabic != (language == QLatin1String("Arabic")))
          fail(what + QStringLiteral(" translation options language"));
      } else if (translation) {
        fail(what + QStringLiteral(" mentions translation"));
      }
    }
  }

  void checkBoxFill(const QList<Json> &sets, const QList<BoxFillExpectation> &expected) {
    expectCount(QStringLiteral("box-fill sets"), sets.size(), expected.size());
    for (qsizetype s = 0; s < sets.size() && s < expected.size(); ++s) {
      const Json &set = sets[s];
      const BoxFillExpectation &e = expected[s];
      const QString what = QStringLiteral("box fill %1").arg(s + 1);
      expectKeys(what, set,
                 {QStringLiteral("name"), QStringLiteral("box"), QStringLiteral("text"), QStringLiteral("answers")});
      if (!e.name.isEmpty()) expectEq(what + QStringLiteral(" name"), str(set, "name"), e.name);
      if (!e.nameStart.isEmpty() && !str(set, "name").startsWith(e.nameStart))
        fail(what + QStringLiteral(" name start"));
      const QStringList box = json::stringList(set, "box");
      const QStringList answers = json::stringList(set, "answers");
      const QString text = str(set, "text");
      expectCount(what + QStringLiteral(" box"), box.size(), e.boxSize);
      expectCount(what + QStringLiteral(" answers"), answers.size(), e.gaps);
      for (const QString &a : answers)
        if (!box.contains(a)) fail(what + QStringLiteral(" answer \"%1\" not in box").arg(a));
      QStringList rest = box;
      for (qsizetype k = e.extraAt.size() - 1; k >= 0; --k)
        if (e.extraAt[k] < rest.size()) rest.removeAt(e.extraAt[k]);
      if (e.order == BoxOrder::sameAsGaps && rest != answers)
        fail(what + QStringLiteral(" box should follow gap order"));
      if (e.order == BoxOrder::differs && rest == answers)
        fail(what + QStringLiteral(" box should differ from gap order"));
      checkGaps(what, text, e);
    }
  }

  void checkGaps(const QString &what, const QString &text, const BoxFillExpectation &e) {
    const QString mark = e.form == BoxForm::findReplace
                             ? QStringLiteral("\\((\\d+)\\) \\[[^\\]]+\\]")
                             : QStringLiteral("\\((\\d+)\\)\\.{%1}(?!\\.)").arg(grade_.boxGapDots);
    auto found = QRegularExpression(mark).globalMatch(text);
    int next = 1;
    while (found.hasNext()) {
      if (found.next().captured(1).toInt() != next) fail(what + QStringLiteral(" gaps out of order"));
      ++next;
    }
    expectCount(what + QStringLiteral(" gaps"), next - 1, e.gaps);
    if (!dotRunsAre(text, e.form == BoxForm::findReplace ? -1 : grade_.boxGapDots) && e.form != BoxForm::findReplace)
      fail(what + QStringLiteral(" stray full stops"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (e.form == BoxForm::findReplace && (lines.size() != 2 || !lines[0].endsWith(QLatin1Char(':'))))
      fail(what + QStringLiteral(" should be an instruction line and a paragraph"));
    if (e.form == BoxForm::gaps && lines.size() != 1) fail(what + QStringLiteral(" should be one paragraph"));
    if (e.form == BoxForm::dialogue) {
      if (lines.first() != QLatin1String("Complete the following dialogue:"))
        fail(what + QStringLiteral(" dialogue heading"));
      if (lines.size() < 8 || lines.size() > 10)
        fail(what + QStringLiteral(" should have seven to nine speaker lines"));
      const qsizetype colon = lines.size() > 1 ? lines[1].indexOf(QStringLiteral(" : ")) : -1;
      for (qsizetype l = 1; l < lines.size(); ++l)
        if (colon <= 0 || lines[l].indexOf(QStringLiteral(" : ")) != colon)
          fail(what + QStringLiteral(" colons do not line up"));
    }
  }

  void checkPassages(const QList<Json> &passages, const UnitExpectation &e) {
    expectCount(QStringLiteral("passages"), passages.size(), 1);
    for (const Json &p : passages) {
      expectKeys(QStringLiteral("passage"), p,
                 {QStringLiteral("title"), QStringLiteral("passage"), QStringLiteral("mcqs"), QStringLiteral("open")});
      if (!e.passageTitle.isEmpty()) expectEq(QStringLiteral("passage title"), str(p, "title"), e.passageTitle);
      const QString body = str(p, "passage");
      expectCount(QStringLiteral("passage paragraphs"), body.split(QLatin1Char('\n')).size(), grade_.passageParagraphs);
      const int words = wordCount(body);
      if (grade_.passageWordsMax && (words < grade_.passageWordsMin || words > grade_.passageWordsMax))
        fail(QStringLiteral("passage has %1 words").arg(words));
      const Json &mcqs = p.value("mcqs", Json::array());
      expectCount(QStringLiteral("passage MCQs"), mcqs.size(), e.passageMcqs);
      for (size_t i = 0; i < mcqs.size(); ++i) {
        checkMcq(QStringLiteral("passage MCQ %1").arg(i + 1), mcqs[i]);
        if (str(mcqs[i], "q").contains(kGap)) ++passageStemsWithGap_;
      }
      if (grade_.lastPassageMcqAsksTitle && !mcqs.empty() && !str(mcqs.back(), "q").contains(QStringLiteral("title")))
        fail(QStringLiteral("last passage MCQ should ask for the best title"));
      const Json &open = p.value("open", Json::array());
      expectCount(QStringLiteral("open questions"), open.size(), e.passageOpen);
      for (const Json &q : open) {
        expectKeys(QStringLiteral("open question"), q, {QStringLiteral("q"), QStringLiteral("ans")});
        if (str(q, "q").isEmpty() || str(q, "ans").isEmpty()) fail(QStringLiteral("empty open question"));
      }
    }
  }

  void checkBrackets(const QList<Json> &items, const UnitExpectation &e) {
    expectCount(QStringLiteral("brackets"), items.size(), e.brackets);
    static const QRegularExpression rewrite(QStringLiteral(
        "^\\S.* \\((Rewrite using: [^)]+|Rewrite starting with: [^)]+|Rewrite omitting the relative pronoun)\\)$"));
    static const QRegularExpression correction(QStringLiteral("^[^()]+\\( [^()]+ \\)[^()]*$"));
    for (qsizetype i = 0; i < items.size(); ++i) {
      const QString what = QStringLiteral("bracket %1").arg(i + 1);
      expectKeys(what, items[i], {QStringLiteral("raw"), QStringLiteral("ans")});
      const QString raw = str(items[i], "raw");
      if (str(items[i], "ans").isEmpty()) fail(what + QStringLiteral(" has no answer"));
      if (grade_.brackets == BracketForm::rewrite) {
        const auto m = rewrite.match(raw);
        if (!m.hasMatch()) {
          fail(what + QStringLiteral(" cue form"));
          continue;
        }
        const QString cue = m.captured(1);
        const bool starting = cue.startsWith(QStringLiteral("Rewrite starting with"));
        const bool omitting = cue.startsWith(QStringLiteral("Rewrite omitting"));
        if (starting != e.bracketsStartingWith.contains(static_cast<int>(i)))
          fail(what + QStringLiteral(" \"starting with\" cue"));
        if (omitting != e.bracketsOmitting.contains(static_cast<int>(i)))
          fail(what + QStringLiteral(" \"omitting\" cue"));
      } else if (i == e.bracketWithoutParens) {
        if (raw.contains(QLatin1Char('(')) || raw.count(QLatin1Char('"')) < 4)
          fail(what + QStringLiteral(" should compare two quoted sentences"));
      } else if (!correction.match(raw).hasMatch()) {
        fail(what + QStringLiteral(" should mark one wrong word as \"( word )\""));
      }
    }
  }

  void checkNovel(const QList<Json> &items, const QStringList &prefixes) {
    expectCount(QStringLiteral("novel items"), items.size(), prefixes.size());
    for (qsizetype i = 0; i < items.size() && i < prefixes.size(); ++i) {
      const QString what = QStringLiteral("novel item %1").arg(i + 1);
      expectKeys(what, items[i], {QStringLiteral("raw"), QStringLiteral("ans")});
      const QString raw = str(items[i], "raw");
      if (!raw.startsWith(prefixes[i]) || raw.size() <= prefixes[i].size())
        fail(what + QStringLiteral(" prefix, expected ") + prefixes[i]);
      if (str(items[i], "ans").isEmpty()) fail(what + QStringLiteral(" has no answer"));
    }
  }

  void checkWriting(const QList<Json> &items, const UnitExpectation &e) {
    expectCount(QStringLiteral("writing prompts"), items.size(), 1);
    for (const Json &w : items) {
      expectKeys(QStringLiteral("writing"), w,
                 {QStringLiteral("title"), QStringLiteral("guiding"), QStringLiteral("sample")});
      const QString title = str(w, "title");
      if (!e.writingTitle.isEmpty()) expectEq(QStringLiteral("writing title"), title, e.writingTitle);
      if (!e.writingTitleStart.isEmpty() &&
          (!title.startsWith(e.writingTitleStart) || title.size() <= e.writingTitleStart.size()))
        fail(QStringLiteral("writing title should start \"%1\"").arg(e.writingTitleStart));
      if (grade_.writingTopicQuoted) {
        const QString topic = title.mid(e.writingTitleStart.size());
        if (topic.size() < 3 || !topic.startsWith(QLatin1Char('"')) || !topic.endsWith(QLatin1Char('"')))
          fail(QStringLiteral("writing topic not quoted"));
      }
      expectCount(QStringLiteral("guiding points"), json::stringList(w, "guiding").size(), e.guiding);
      const QString sample = str(w, "sample");
      expectCount(QStringLiteral("sample paragraphs"), sample.split(QLatin1Char('\n')).size(), grade_.sampleParagraphs);
      const int words = wordCount(sample);
      if (grade_.sampleWordsMax && (words < grade_.sampleWordsMin || words > grade_.sampleWordsMax))
        fail(QStringLiteral("writing sample has %1 words").arg(words));
    }
  }

  void checkMrq(const QList<Json> &items, const UnitExpectation &e) {
    expectCount(QStringLiteral("multi-select items"), items.size(), e.mrqPairs.size());
    static const QRegularExpression stem(
        QStringLiteral("^Choose the TWO correct (synonyms|antonyms) for the word \"[^\"]+\"(.*):$"));
    int synonyms = 0;
    for (qsizetype i = 0; i < items.size() && i < e.mrqPairs.size(); ++i) {
      const Json &item = items[i];
      const QString what = QStringLiteral("multi-select %1").arg(i + 1);
      expectKeys(
          what, item,
          {QStringLiteral("q"), QStringLiteral("options"), QStringLiteral("correctIndices"), QStringLiteral("focus")});
      const auto m = stem.match(str(item, "q"));
      if (!m.hasMatch()) fail(what + QStringLiteral(" stem form"));
      if (m.captured(1) == QLatin1String("synonyms")) ++synonyms;
      const QString qualifier = i == 2 ? e.mrqQualifierAt2 : QString();
      if (m.hasMatch() && m.captured(2) != qualifier)
        fail(what + QStringLiteral(" qualifier \"%1\"").arg(m.captured(2)));
      const QStringList options = json::stringList(item, "options");
      if (options.size() != 5 || QSet<QString>(options.begin(), options.end()).size() != 5)
        fail(what + QStringLiteral(" needs five distinct options"));
      if (grade_.mrqSingleWordOptions)
        for (const QString &o : options)
          if (o.contains(QLatin1Char(' '))) fail(what + QStringLiteral(" option \"%1\" is not one word").arg(o));
      const Json &indices = item.value("correctIndices", Json());
      const bool pairOk = indices.is_array() && indices.size() == 2 && indices[0].is_number_integer() &&
                          indices[1].is_number_integer() && indices[0].get<int>() == e.mrqPairs[i].first &&
                          indices[1].get<int>() == e.mrqPairs[i].second;
      if (!pairOk)
        fail(what +
             QStringLiteral(" correct indices, expected [%1, %2]").arg(e.mrqPairs[i].first).arg(e.mrqPairs[i].second));
      expectEq(what + QStringLiteral(" focus"), str(item, "focus"), QStringLiteral("Multiple Select"));
    }
    if (grade_.mrqKindsBalanced && !items.isEmpty() && synonyms != 2)
      fail(QStringLiteral("%1 synonym items instead of 2").arg(synonyms));
  }

  void checkTranslations(const QList<Json> &items, int count) {
    expectCount(QStringLiteral("translation items"), items.size(), count);
    for (qsizetype i = 0; i < items.size(); ++i) {
      const QString what = QStringLiteral("translation %1").arg(i + 1);
      expectKeys(what, items[i], {QStringLiteral("direction"), QStringLiteral("text"), QStringLiteral("ans")});
      const bool toArabic = i < count / 2;
      expectEq(what + QStringLiteral(" direction"), str(items[i], "direction"),
               toArabic ? QStringLiteral("en_to_ar") : QStringLiteral("ar_to_en"));
      const QString text = str(items[i], "text"), ans = str(items[i], "ans");
      if (text.isEmpty() || ans.isEmpty() || hasArabic(text) == toArabic || hasArabic(ans) != toArabic)
        fail(what + QStringLiteral(" languages do not match its direction"));
    }
  }

  const GradeExpectation &grade_;
  QString where_;
  QStringList problems_;
  int passageStemsWithGap_ = 0;
  QSet<QString> earlierVocabulary_;
};

}  // namespace

QStringList bankProblems(const GradeExpectation &expected, const UnitList &units) {
  return Checker(expected).run(units);
}
