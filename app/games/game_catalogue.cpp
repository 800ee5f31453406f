#include "games/game_catalogue.h"

#include "games/game_content_bundle.h"
#include "platform/core/theme_accents.h"

const QList<GameDefinition> &GameCatalogue::games() {
  static const QList<GameDefinition> list{
      {QStringLiteral("millionaire"), QStringLiteral(u"سُلّم المليون"),
       QStringLiteral(u"10 مراحل متدرجة حتى المليون مع 3 وسائل مساعدة"), QStringLiteral(u"تحدّي المعرفة"),
       QStringLiteral(u"💰"), QColor(0x1E3A8A), QColor(0x4338CA), GameCategory::teamBattles},
      {QStringLiteral("wheel"), QStringLiteral(u"عجلة الحظ الدوّارة"),
       QStringLiteral(u"أدر العجلة واكسب نقاطاً مضاعفة أو هدايا بالإجابات الصحيحة"), QStringLiteral(u"تشويق وحماس"),
       QStringLiteral(u"🎡"), QColor(ThemeAccents::violet), QColor(0xDB2777), GameCategory::speedGrammar},
      {QStringLiteral("balloon"), QStringLiteral(u"فرقع البالونة"),
       QStringLiteral(u"اختر البالونة الطائرة التي تحمل الإجابة الصحيحة قبل اختفائها"), QStringLiteral(u"تركيز وسرعة"),
       QStringLiteral(u"🎈"), QColor(ThemeAccents::skyBlue), QColor(0x06B6D4), GameCategory::vocabSpelling},
      {QStringLiteral("speed60"), QStringLiteral(u"تحدّي الـ 60 ثانية"),
       QStringLiteral(u"أجب عن أكبر عدد من الأسئلة قبل انتهاء الوقت بمضاعف السلسلة"), QStringLiteral(u"سرعة بديهة"),
       QStringLiteral(u"⚡"), QColor(ThemeAccents::amber), QColor(ThemeAccents::orange), GameCategory::speedGrammar},
      {QStringLiteral("memory"), QStringLiteral(u"بطاقات الذاكرة والتوصيل"),
       QStringLiteral(u"اقلب الكروت وطابق المفردات بمعانيها ونطقها الإنجليزي"), QStringLiteral(u"حفظ ومفردات"),
       QStringLiteral(u"🃏"), QColor(ThemeAccents::emerald), QColor(0x0D9488), GameCategory::vocabSpelling},
      {QStringLiteral("scramble"), QStringLiteral(u"رتّب الحروف وخمّن الكلمة"),
       QStringLiteral(u"كوّن الكلمة الإنجليزية من حروفها المبعثرة بمساعدة المصابيح"), QStringLiteral(u"إملاء ونطق"),
       QStringLiteral(u"🔤"), QColor(ThemeAccents::brightIndigo), QColor(ThemeAccents::skyBlue),
       GameCategory::vocabSpelling},
      {QStringLiteral("tfrace"), QStringLiteral(u"سباق صح أم خطأ"),
       QStringLiteral(u"تقدّم بسيارتك عند كل إجابة صحيحة مع شرح فوري للقاعدة"), QStringLiteral(u"مفاهيم وقواعد"),
       QStringLiteral(u"🏎"), QColor(0xB91C1C), QColor(ThemeAccents::rose), GameCategory::speedGrammar},
      {QStringLiteral("xo"), QStringLiteral(u"إكس أو التنافسية"),
       QStringLiteral(u"شبكة X/O لا يُحجز مربعها إلا بالإجابة الصحيحة على سؤال"), QStringLiteral(u"تكتيك وفرق"),
       QStringLiteral(u"❌"), QColor(ThemeAccents::deepTeal), QColor(0x15803D), GameCategory::teamBattles},
  };
  return list;
}

const QList<GameCategoryInfo> &GameCatalogue::categories() {
  static const QList<GameCategoryInfo> list{
      {GameCategory::all, QStringLiteral("all"), QStringLiteral(u"الكل"), QStringLiteral(u"🧩")},
      {GameCategory::vocabSpelling, QStringLiteral("vocabSpelling"), QStringLiteral(u"مفردات وإملاء"),
       QStringLiteral(u"🔤")},
      {GameCategory::speedGrammar, QStringLiteral("speedGrammar"), QStringLiteral(u"سرعة وقواعد"),
       QStringLiteral(u"⚡")},
      {GameCategory::teamBattles, QStringLiteral("teamBattles"), QStringLiteral(u"منافسات كبرى"),
       QStringLiteral(u"🏆")},
  };
  return list;
}

QList<GameDefinition> GameCatalogue::gamesOf(GameCategory category) {
  if (category == GameCategory::all) return games();
  QList<GameDefinition> result;
  for (const GameDefinition &game : games()) {
    if (game.category == category) result.append(game);
  }
  return result;
}

const GameDefinition &GameCatalogue::game(const QString &id) {
  for (const GameDefinition &game : games()) {
    if (game.id == id) return game;
  }
  return games().last();
}

QString GameCatalogue::warmUpGameId(int counter) {
  static const QStringList order{QStringLiteral("speed60"), QStringLiteral("tfrace"), QStringLiteral("balloon")};
  return order.at(((counter % 3) + 3) % 3);
}

GameContentNeed GameCatalogue::contentNeed(const QString &gameId) {
  // A game needs enough items for one real round: the wheel and the quizzes a few questions,
  // the card and letter games a few words (the memory cards pair at least two), and the
  // noughts and crosses one question for each cell a side may claim on its own.
  if (gameId == QLatin1String("memory")) return {GameContentKind::vocab, 2};
  if (gameId == QLatin1String("scramble")) return {GameContentKind::vocab, 1};
  if (gameId == QLatin1String("tfrace")) return {GameContentKind::trueFalse, 1};
  if (gameId == QLatin1String("wheel")) return {GameContentKind::mcqs, 3};
  if (gameId == QLatin1String("xo")) return {GameContentKind::mcqs, 5};
  return {GameContentKind::mcqs, 1};
}

int GameCatalogue::contentCount(const GameContentBundle &bundle, GameContentKind kind) {
  switch (kind) {
    case GameContentKind::mcqs:
      return static_cast<int>(bundle.mcqs.size());
    case GameContentKind::vocab:
      return static_cast<int>(bundle.vocab.size());
    case GameContentKind::trueFalse:
      return static_cast<int>(bundle.trueFalse.size());
  }
  return 0;
}

bool GameCatalogue::hasEnoughContent(const GameContentBundle &bundle, const QString &gameId) {
  const GameContentNeed need = contentNeed(gameId);
  return contentCount(bundle, need.kind) >= need.minimum;
}

QString GameCatalogue::contentKindLabel(GameContentKind kind) {
  switch (kind) {
    case GameContentKind::mcqs:
      return QStringLiteral(u"أسئلة اختيار من متعدد");
    case GameContentKind::vocab:
      return QStringLiteral(u"كلمات");
    case GameContentKind::trueFalse:
      return QStringLiteral(u"عبارات صح أم خطأ");
  }
  return {};
}
