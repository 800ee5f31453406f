// The app's one rule for a number with the thing it counts in Arabic: from 3 to 10 the thing
// takes its plural ("4 درجات", "3 صفحات"), and so it does after a hundred and more ("105 درجات");
// any other number keeps the singular ("1 درجة", "11 درجة", "100 درجة"). Digits stay Latin.
#pragma once
#include <QString>

struct ArabicNoun {
  QString singular;
  QString plural;
};

namespace arabic_nouns {
inline const ArabicNoun mark{QStringLiteral(u"درجة"), QStringLiteral(u"درجات")};
inline const ArabicNoun page{QStringLiteral(u"صفحة"), QStringLiteral(u"صفحات")};
inline const ArabicNoun question{QStringLiteral(u"سؤال"), QStringLiteral(u"أسئلة")};
inline const ArabicNoun word{QStringLiteral(u"كلمة"), QStringLiteral(u"كلمات")};
inline const ArabicNoun student{QStringLiteral(u"طالب"), QStringLiteral(u"طلاب")};
inline const ArabicNoun registeredStudent{QStringLiteral(u"طالب مسجل"), QStringLiteral(u"طلاب مسجلين")};
inline const ArabicNoun contestant{QStringLiteral(u"متسابق"), QStringLiteral(u"متسابقين")};
inline const ArabicNoun group{QStringLiteral(u"مجموعة"), QStringLiteral(u"مجموعات")};
inline const ArabicNoun point{QStringLiteral(u"نقطة"), QStringLiteral(u"نقاط")};
inline const ArabicNoun submission{QStringLiteral(u"تسليم"), QStringLiteral(u"تسليمات")};
inline const ArabicNoun note{QStringLiteral(u"مذكرة"), QStringLiteral(u"مذكرات")};
inline const ArabicNoun exam{QStringLiteral(u"امتحان"), QStringLiteral(u"امتحانات")};
inline const ArabicNoun appointment{QStringLiteral(u"موعد"), QStringLiteral(u"مواعيد")};
inline const ArabicNoun like{QStringLiteral(u"إعجاب"), QStringLiteral(u"إعجابات")};
inline const ArabicNoun booking{QStringLiteral(u"حجز"), QStringLiteral(u"حجوزات")};
inline const ArabicNoun unit{QStringLiteral(u"وحدة"), QStringLiteral(u"وحدات")};
inline const ArabicNoun review{QStringLiteral(u"تقييم"), QStringLiteral(u"تقييمات")};
inline const ArabicNoun card{QStringLiteral(u"بطاقة"), QStringLiteral(u"بطاقات")};
inline const ArabicNoun blank{QStringLiteral(u"فراغ"), QStringLiteral(u"فراغات")};
inline const ArabicNoun block{QStringLiteral(u"بلوك"), QStringLiteral(u"بلوكات")};
inline const ArabicNoun listEntry{QStringLiteral(u"عنصر"), QStringLiteral(u"عناصر")};
inline const ArabicNoun file{QStringLiteral(u"ملف"), QStringLiteral(u"ملفات")};
inline const ArabicNoun picture{QStringLiteral(u"صورة"), QStringLiteral(u"صور")};
inline const ArabicNoun readyFile{QStringLiteral(u"ملف جاهز"), QStringLiteral(u"ملفات جاهزة")};
inline const ArabicNoun item{QStringLiteral(u"فقرة"), QStringLiteral(u"فقرات")};
inline const ArabicNoun second{QStringLiteral(u"ثانية"), QStringLiteral(u"ثوانٍ")};
inline const ArabicNoun minute{QStringLiteral(u"دقيقة"), QStringLiteral(u"دقائق")};
inline const ArabicNoun hour{QStringLiteral(u"ساعة"), QStringLiteral(u"ساعات")};
inline const ArabicNoun day{QStringLiteral(u"يوم"), QStringLiteral(u"أيام")};
inline const ArabicNoun lesson{QStringLiteral(u"درس"), QStringLiteral(u"دروس")};
inline const ArabicNoun session{QStringLiteral(u"حصة"), QStringLiteral(u"حصص")};
inline const ArabicNoun verifiedReview{QStringLiteral(u"تقييم موثّق"), QStringLiteral(u"تقييمات موثّقة")};
inline const ArabicNoun vocabularyItem{QStringLiteral(u"مفردة"), QStringLiteral(u"مفردات")};
inline const ArabicNoun grade{QStringLiteral(u"صف"), QStringLiteral(u"صفوف")};
inline const ArabicNoun sentence{QStringLiteral(u"جملة"), QStringLiteral(u"جمل")};
inline const ArabicNoun comment{QStringLiteral(u"تعليق"), QStringLiteral(u"تعليقات")};
inline const ArabicNoun linkingWord{QStringLiteral(u"أداة ربط"), QStringLiteral(u"أدوات ربط")};
}  // namespace arabic_nouns

// The form of `noun` that follows `count`.
const QString &arabicNounFor(qint64 count, const ArabicNoun &noun);
// The number and its noun: "4 درجات".
QString arabicCount(qint64 count, const ArabicNoun &noun);
