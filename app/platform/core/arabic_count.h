// The app's one rule for a number with the thing it counts in Arabic. One is the thing and the
// word for one ("سؤال واحد"), two is the dual ("درجتان"), from 3 to 10 the thing takes its plural
// ("4 درجات"), from 11 to 99 its accusative singular ("14 سؤالاً", "61 ملفاً"); a hundred and more
// count by their last two figures ("103 درجات", "114 سؤالاً"), and what is left (0, 100, 101,
// 102, ...) keeps the singular ("100 درجة"). Digits stay Latin.
#pragma once
#include <QList>
#include <QString>

struct ArabicNoun {
  // Every form is spelt: a noun without its dual or its accusative does not build.
  ArabicNoun(const char16_t *singular, const char16_t *plural, const char16_t *dual, const char16_t *accusative,
             const char16_t *one)
      : singular(QString::fromUtf16(singular)),
        plural(QString::fromUtf16(plural)),
        dual(QString::fromUtf16(dual)),
        accusative(QString::fromUtf16(accusative)),
        one(QString::fromUtf16(one)) {}

  QString singular;    // "سؤال": after 0, 100, 101, 102, ...
  QString plural;      // "أسئلة": after 3 to 10
  QString dual;        // "سؤالان": two, without its number
  QString accusative;  // "سؤالاً": after 11 to 99
  QString one;         // "سؤال واحد": one, without its number
};

namespace arabic_nouns {
// The word for one follows the thing; in a thing of two words it goes where it reads best
// ("ملف واحد جاهز").
inline const ArabicNoun mark{u"درجة", u"درجات", u"درجتان", u"درجة", u"درجة واحدة"};
inline const ArabicNoun page{u"صفحة", u"صفحات", u"صفحتان", u"صفحة", u"صفحة واحدة"};
inline const ArabicNoun readyPage{u"صفحة جاهزة", u"صفحات جاهزة", u"صفحتان جاهزتان", u"صفحة جاهزة", u"صفحة واحدة جاهزة"};
inline const ArabicNoun question{u"سؤال", u"أسئلة", u"سؤالان", u"سؤالاً", u"سؤال واحد"};
inline const ArabicNoun word{u"كلمة", u"كلمات", u"كلمتان", u"كلمة", u"كلمة واحدة"};
inline const ArabicNoun student{u"طالب", u"طلاب", u"طالبان", u"طالباً", u"طالب واحد"};
inline const ArabicNoun registeredStudent{u"طالب مسجل", u"طلاب مسجلين", u"طالبان مسجلان", u"طالباً مسجلاً",
                                          u"طالب واحد مسجل"};
inline const ArabicNoun contestant{u"متسابق", u"متسابقين", u"متسابقان", u"متسابقاً", u"متسابق واحد"};
inline const ArabicNoun participant{u"مشارك", u"مشاركين", u"مشاركان", u"مشاركاً", u"مشارك واحد"};
inline const ArabicNoun group{u"مجموعة", u"مجموعات", u"مجموعتان", u"مجموعة", u"مجموعة واحدة"};
inline const ArabicNoun point{u"نقطة", u"نقاط", u"نقطتان", u"نقطة", u"نقطة واحدة"};
inline const ArabicNoun strengtheningPoint{u"نقطة تقوية", u"نقاط تقوية", u"نقطتا تقوية", u"نقطة تقوية",
                                           u"نقطة تقوية واحدة"};
inline const ArabicNoun weakPoint{u"نقطة ضعف", u"نقاط ضعف", u"نقطتا ضعف", u"نقطة ضعف", u"نقطة ضعف واحدة"};
inline const ArabicNoun submission{u"تسليم", u"تسليمات", u"تسليمان", u"تسليماً", u"تسليم واحد"};
inline const ArabicNoun note{u"مذكرة", u"مذكرات", u"مذكرتان", u"مذكرة", u"مذكرة واحدة"};
inline const ArabicNoun remark{u"ملاحظة", u"ملاحظات", u"ملاحظتان", u"ملاحظة", u"ملاحظة واحدة"};
inline const ArabicNoun exam{u"امتحان", u"امتحانات", u"امتحانان", u"امتحاناً", u"امتحان واحد"};
inline const ArabicNoun appointment{u"موعد", u"مواعيد", u"موعدان", u"موعداً", u"موعد واحد"};
inline const ArabicNoun like{u"إعجاب", u"إعجابات", u"إعجابان", u"إعجاباً", u"إعجاب واحد"};
inline const ArabicNoun booking{u"حجز", u"حجوزات", u"حجزان", u"حجزاً", u"حجز واحد"};
inline const ArabicNoun unit{u"وحدة", u"وحدات", u"وحدتان", u"وحدة", u"وحدة واحدة"};
inline const ArabicNoun review{u"تقييم", u"تقييمات", u"تقييمان", u"تقييماً", u"تقييم واحد"};
inline const ArabicNoun verifiedReview{u"تقييم موثّق", u"تقييمات موثّقة", u"تقييمان موثّقان", u"تقييماً موثّقاً",
                                       u"تقييم واحد موثّق"};
inline const ArabicNoun card{u"بطاقة", u"بطاقات", u"بطاقتان", u"بطاقة", u"بطاقة واحدة"};
inline const ArabicNoun blank{u"فراغ", u"فراغات", u"فراغان", u"فراغاً", u"فراغ واحد"};
inline const ArabicNoun block{u"بلوك", u"بلوكات", u"بلوكان", u"بلوكاً", u"بلوك واحد"};
// A block is one question: the two names counted together.
inline const ArabicNoun blockOrQuestion{u"بلوك / سؤال", u"بلوكات / أسئلة", u"بلوكان / سؤالان", u"بلوكاً / سؤالاً",
                                        u"بلوك / سؤال واحد"};
inline const ArabicNoun questionOrBlock{u"سؤال/بلوك", u"أسئلة/بلوكات", u"سؤالان/بلوكان", u"سؤالاً/بلوكاً",
                                        u"سؤال/بلوك واحد"};
inline const ArabicNoun listEntry{u"عنصر", u"عناصر", u"عنصران", u"عنصراً", u"عنصر واحد"};
inline const ArabicNoun file{u"ملف", u"ملفات", u"ملفان", u"ملفاً", u"ملف واحد"};
inline const ArabicNoun picture{u"صورة", u"صور", u"صورتان", u"صورة", u"صورة واحدة"};
inline const ArabicNoun readyFile{u"ملف جاهز", u"ملفات جاهزة", u"ملفان جاهزان", u"ملفاً جاهزاً", u"ملف واحد جاهز"};
inline const ArabicNoun availableFile{u"ملف متوفر", u"ملفات متوفرة", u"ملفان متوفران", u"ملفاً متوفراً",
                                      u"ملف واحد متوفر"};
inline const ArabicNoun item{u"فقرة", u"فقرات", u"فقرتان", u"فقرة", u"فقرة واحدة"};
inline const ArabicNoun second{u"ثانية", u"ثوانٍ", u"ثانيتان", u"ثانية", u"ثانية واحدة"};
inline const ArabicNoun minute{u"دقيقة", u"دقائق", u"دقيقتان", u"دقيقة", u"دقيقة واحدة"};
inline const ArabicNoun hour{u"ساعة", u"ساعات", u"ساعتان", u"ساعة", u"ساعة واحدة"};
inline const ArabicNoun day{u"يوم", u"أيام", u"يومان", u"يوماً", u"يوم واحد"};
inline const ArabicNoun lesson{u"درس", u"دروس", u"درسان", u"درساً", u"درس واحد"};
inline const ArabicNoun session{u"حصة", u"حصص", u"حصتان", u"حصة", u"حصة واحدة"};
inline const ArabicNoun vocabularyItem{u"مفردة", u"مفردات", u"مفردتان", u"مفردة", u"مفردة واحدة"};
inline const ArabicNoun grade{u"صف", u"صفوف", u"صفان", u"صفاً", u"صف واحد"};
inline const ArabicNoun sentence{u"جملة", u"جمل", u"جملتان", u"جملة", u"جملة واحدة"};
inline const ArabicNoun comment{u"تعليق", u"تعليقات", u"تعليقان", u"تعليقاً", u"تعليق واحد"};
inline const ArabicNoun linkingWord{u"أداة ربط", u"أدوات ربط", u"أداتا ربط", u"أداة ربط", u"أداة ربط واحدة"};
inline const ArabicNoun detectedLinkingWord{u"أداة ربط مكتشفة", u"أدوات ربط مكتشفة", u"أداتا ربط مكتشفتان",
                                            u"أداة ربط مكتشفة", u"أداة ربط واحدة مكتشفة"};
inline const ArabicNoun helpingWord{u"كلمة مساعدة", u"كلمات مساعدة", u"كلمتان مساعدتان", u"كلمة مساعدة",
                                    u"كلمة واحدة مساعدة"};
inline const ArabicNoun talkingWord{u"كلمة ناطقة", u"كلمات ناطقة", u"كلمتان ناطقتان", u"كلمة ناطقة",
                                    u"كلمة واحدة ناطقة"};
inline const ArabicNoun savedWord{u"كلمة محفوظة", u"كلمات محفوظة", u"كلمتان محفوظتان", u"كلمة محفوظة",
                                  u"كلمة واحدة محفوظة"};
inline const ArabicNoun extractedCoreWord{u"كلمة أساسية مستخرجة", u"كلمات أساسية مستخرجة", u"كلمتان أساسيتان مستخرجتان",
                                          u"كلمة أساسية مستخرجة", u"كلمة أساسية واحدة مستخرجة"};
inline const ArabicNoun ruledLine{u"سطر", u"أسطر", u"سطران", u"سطراً", u"سطر واحد"};
inline const ArabicNoun clause{u"بند", u"بنود", u"بندان", u"بنداً", u"بند واحد"};
inline const ArabicNoun grammarRule{u"قاعدة", u"قواعد", u"قاعدتان", u"قاعدة", u"قاعدة واحدة"};
inline const ArabicNoun loggedActivity{u"نشاط مسجل", u"أنشطة مسجلة", u"نشاطان مسجلان", u"نشاطاً مسجلاً",
                                       u"نشاط واحد مسجل"};
inline const ArabicNoun account{u"حساب", u"حسابات", u"حسابان", u"حساباً", u"حساب واحد"};
inline const ArabicNoun document{u"مستند", u"مستندات", u"مستندان", u"مستنداً", u"مستند واحد"};
inline const ArabicNoun value{u"قيمة", u"قيم", u"قيمتان", u"قيمة", u"قيمة واحدة"};

// Every noun above, for a check that reads counts back out of a text.
const QList<const ArabicNoun *> &all();
}  // namespace arabic_nouns

// The number and its noun as the rule says them: "سؤال واحد", "درجتان", "4 درجات", "14 سؤالاً".
QString arabicCount(qint64 count, const ArabicNoun &noun);
