#include "dictionary_screens/page_translation_flow.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "dictionary/camera_page_translator_service.h"
#include "dictionary_screens/dictionary_ui_bits.h"
#include "dictionary_screens/english_dictionary_page.h"
#include "platform/core/picture_check.h"
#include "platform/core/clipboard.h"
#include "platform/core/detached_task.h"
#include "platform/core/file_selector.h"
#include "platform/core/json.h"
#include "dictionary_screens/dictionary_screens_log.h"
#include "platform/core/platform_services.h"
#include "platform/cloud/file_content.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/cancellable_wait.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/sheet_frame.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "services/ai_failure_message.h"
#include "services/image_compression_service.h"

namespace {

// A page photo is a few megabytes; a larger file is not read into memory at all.
constexpr qint64 kMostPictureBytes = 32 * 1024 * 1024;

QString pageTranslationText(const Json &answer, const char *key) {
  const auto it = answer.find(key);
  return it != answer.end() && it->is_string() ? json::toQ(it->get<std::string>()) : QString();
}

QToolButton *pageTranslationIcon(const QString &glyph, const QString &tip, QWidget *parent) {
  auto *b = new QToolButton(parent);
  b->setText(glyph);
  b->setToolTip(tip);
  return b;
}

void pageTranslationFailed(const QString &text) {
  SnackBar::show(text, SnackBarKind::error, SnackBar::defaultDurationMs);
}

// The picture made small, then read: one piece of work for the wait.
QCoro::Task<AiReading<Json>> readPage(QByteArray imageBytes) {
  const QByteArray small = co_await ImageCompressionService::compressImage(std::move(imageBytes), 1600, 85);
  co_return co_await CameraPageTranslatorService::translatePageImage(small);
}

}  // namespace

QWidget *page_translation_flow::resultSheet(const Json &answer, EnglishDictionaryPage *page) {
  const QString english = pageTranslationText(answer, "extractedText");
  const QString arabic = pageTranslationText(answer, "arabicTranslation");
  const QString grammar = pageTranslationText(answer, "grammarNotes");
  Json vocabulary = Json::array();
  if (const auto it = answer.find("vocabulary"); it != answer.end() && !it->is_null()) {
    if (!it->is_array()) throw std::runtime_error("vocabulary is not a list");
    vocabulary = *it;
  }
  auto *sheet = new SheetFrame(QStringLiteral(u"نتيجة ترجمة الصفحة المصورة"), QStringLiteral(u"🌐"));
  sheet->setObjectName(QStringLiteral("pageTranslationResult"));
  sheet->setLayoutDirection(Qt::RightToLeft);
  sheet->addCloseButton();
  sheet->setHeightShare(page, 0.88);
  QVBoxLayout *body = sheet->addScrollingBody();
  auto box = [sheet, body](const QString &label) {
    auto *card = new CardFrame(sheet);
    auto *col = new QVBoxLayout(card);
    auto *row = new QHBoxLayout;
    row->addWidget(textLabel(label, TextRole::label, card), 1);
    col->addLayout(row);
    body->addWidget(card);
    return std::pair{col, row};
  };
  auto [enCol, enRow] = box(QStringLiteral(u"النص الإنجليزي المقروء:"));
  auto *listen = pageTranslationIcon(QStringLiteral(u"🔊"), QStringLiteral(u"استماع للنص"), sheet);
  QObject::connect(listen, &QToolButton::clicked, sheet, [english] { dictionary_ui::speak(english); });
  auto *copyEn = pageTranslationIcon(QStringLiteral(u"⧉"), QStringLiteral(u"نسخ النص"), sheet);
  QObject::connect(copyEn, &QToolButton::clicked, sheet, [english] {
    Clipboard::setText(english);
    SnackBar::show(QStringLiteral(u"تم نسخ النص الإنجليزي"), SnackBarKind::success, SnackBar::defaultDurationMs);
  });
  enRow->addWidget(listen);
  enRow->addWidget(copyEn);
  auto *enText = dictionary_ui::plainLabel(english, sheet);
  enText->setObjectName(QStringLiteral("extractedText"));
  enText->setLayoutDirection(Qt::LeftToRight);
  enText->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
  enCol->addWidget(enText);
  auto [arCol, arRow] = box(QStringLiteral(u"الترجمة العربية المعتمدة:"));
  auto *copyAr = pageTranslationIcon(QStringLiteral(u"⧉"), QStringLiteral(u"نسخ الترجمة"), sheet);
  QObject::connect(copyAr, &QToolButton::clicked, sheet, [arabic] {
    Clipboard::setText(arabic);
    SnackBar::show(QStringLiteral(u"تم نسخ الترجمة العربية"), SnackBarKind::success, SnackBar::defaultDurationMs);
  });
  arRow->addWidget(copyAr);
  auto *arText = dictionary_ui::plainLabel(arabic, sheet);
  arText->setObjectName(QStringLiteral("arabicTranslation"));
  arText->setLayoutDirection(Qt::RightToLeft);
  arText->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
  arCol->addWidget(arText);
  if (!vocabulary.empty()) {
    body->addWidget(textLabel(QStringLiteral(u"أهم مفردات الصفحة المستخرجة:"), TextRole::label, sheet));
    QPointer<EnglishDictionaryPage> target(page);
    for (const Json &item : vocabulary) {
      const QString word = item.is_object() ? pageTranslationText(item, "word") : QString();
      const QString meaning = item.is_object() ? pageTranslationText(item, "ar") : QString();
      const QString phonetic = item.is_object() ? pageTranslationText(item, "phonetic") : QString();
      auto *row = new QHBoxLayout;
      auto *speak = pageTranslationIcon(QStringLiteral(u"🔊"), QString(), sheet);
      QObject::connect(speak, &QToolButton::clicked, sheet, [word] { dictionary_ui::speak(word); });
      row->addWidget(speak);
      auto *texts = new QVBoxLayout;
      texts->addWidget(
          dictionary_ui::plainLabel(phonetic.isEmpty() ? word : word + QStringLiteral("  ") + phonetic, sheet));
      texts->addWidget(dictionary_ui::plainLabel(meaning, sheet));
      row->addLayout(texts, 1);
      auto *look = dictionary_ui::chipButton(QStringLiteral(u"بحث بالقاموس"), sheet);
      QObject::connect(look, &QPushButton::clicked, sheet, [sheet, target, word] {
        BottomSheet::dismiss(sheet);
        if (target) target->searchFor(word);
      });
      row->addWidget(look);
      body->addLayout(row);
    }
  }
  if (!grammar.isEmpty()) {
    auto [gCol, gRow] = box(QStringLiteral(u"💡 قواعد وملاحظات لغوية:"));
    Q_UNUSED(gRow);
    gCol->addWidget(dictionary_ui::plainLabel(grammar, sheet));
  }
  body->addStretch(1);
  return sheet;
}

QCoro::Task<> page_translation_flow::translateAndShow(EnglishDictionaryPage *page, QByteArray imageBytes) {
  QPointer<EnglishDictionaryPage> self(page);
  // An empty file or one that is no picture by its bytes (a PDF renamed ".png") is refused here,
  // before anything is sent and before the AI could be blamed.
  if (const QString refusal = file_content::refusalFor(imageBytes.left(file_content::kHeadBytes), imageBytes.size(),
                                                       CameraPageTranslatorService::acceptedImageTypes());
      !refusal.isEmpty()) {
    pageTranslationFailed(refusal);
    co_return;
  }
  auto *progress = new QDialog(page);
  progress->setObjectName(QStringLiteral("pageTranslationProgress"));
  progress->setModal(true);
  progress->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
  progress->setMinimumWidth(420);
  auto *col = new QVBoxLayout(progress);
  auto *wait = new CancellableWait(progress);
  col->addWidget(wait->newView(progress));
  progress->show();
  QPointer<QDialog> dialog(progress);
  try {
    QCoro::Task<AiReading<Json>> work = readPage(std::move(imageBytes));
    const std::optional<AiReading<Json>> answer = co_await awaitCancellable(
        wait, QStringLiteral(u"جاري قراءة الصفحة وترجمتها بالذكاء الاصطناعي..."),
        CameraPageTranslatorService::proxyTimeoutMs + CameraPageTranslatorService::fallbackTimeoutMs, std::move(work));
    if (dialog) dialog->deleteLater();
    if (!self || !answer) co_return;
    if (!answer->refusal.isEmpty()) {
      pageTranslationFailed(answer->refusal);
      co_return;
    }
    const QString notRead = QStringLiteral(u"تعذر قراءة الصفحة، تأكد من وضوح الصورة واتصال الإنترنت ثم أعد المحاولة.");
    if (!answer->answered) {
      pageTranslationFailed(ai_failure_message::of(answer->failure, notRead, QStringLiteral(u"أعد المحاولة لاحقاً.")));
      co_return;
    }
    if (!answer->value) {
      pageTranslationFailed(notRead);
      co_return;
    }
    QWidget *sheet = resultSheet(*answer->value, page);
    co_await BottomSheet::show<bool>(page, sheet);
  } catch (const std::exception &error) {
    qCWarning(lcDictionaryScreens).noquote()
        << QStringLiteral("Error in _pickAndTranslateImage: ") + QString::fromUtf8(error.what());
    if (dialog) dialog->deleteLater();
    if (self) pageTranslationFailed(QStringLiteral(u"حدث خطأ أثناء معالجة الصورة، يرجى المحاولة مجدداً."));
  }
}

QCoro::Task<> page_translation_flow::open(EnglishDictionaryPage *page) {
  QPointer<EnglishDictionaryPage> self(page);
  auto *picker = new SheetFrame(QStringLiteral(u"ترجمة الصفحات والصور بالذكاء الاصطناعي"), QStringLiteral(u"📄"));
  picker->setObjectName(QStringLiteral("pageTranslationPicker"));
  picker->setLayoutDirection(Qt::RightToLeft);
  picker->column()->addWidget(captionLabel(
      QStringLiteral(
          u"اختر صورة صفحة كتاب أو مذكرة أو ورقة عمل من جهازك ليقوم الذكاء الاصطناعي باستخراج النص الإنجليزي وترجمته وتوضيح مفرداته فوراً."),
      picker, true));
  if (!CameraPageTranslatorService::isConfigured())
    picker->column()->addWidget(captionLabel(
        QStringLiteral(u"الذكاء الاصطناعي غير مفعّل في هذا الإصدار، لذا لا تتوفر ترجمة الصور الآن."), picker, true));
  auto *choose = new QPushButton(
      QStringLiteral(u"🖼  اختيار صورة من الكمبيوتر\nاستيراد صورة صفحة كتاب أو مذكرة من ملفات الجهاز"), picker);
  choose->setObjectName(QStringLiteral("choosePagePicture"));
  QObject::connect(choose, &QPushButton::clicked, picker, [picker] { BottomSheet::finish<bool>(picker, true); });
  picker->column()->addWidget(choose);
  const std::optional<bool> chosen = co_await BottomSheet::show<bool>(page, picker);
  if (!chosen || !self) co_return;
  const std::shared_ptr<FileSelector> selector = Platform::services().fileSelector;
  if (!selector) co_return;
  const QList<FileFilter> filters{FileFilter{
      QStringLiteral(u"الصور"),
      {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"), QStringLiteral("*.webp")}}};
  const std::optional<QString> path =
      co_await selector->openFile(QStringLiteral(u"اختيار صورة الصفحة"), filters,
                                  QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
  if (!path || !self) co_return;
  QFile file(*path);
  if (!file.open(QIODevice::ReadOnly)) {
    pageTranslationFailed(QStringLiteral(u"حدث خطأ أثناء معالجة الصورة، يرجى المحاولة مجدداً."));
    co_return;
  }
  if (file.size() > kMostPictureBytes) {
    pageTranslationFailed(QStringLiteral(u"الصورة المختارة أكبر من %1 ميجابايت، فلم تُرسل. اختر صورة أصغر للصفحة.")
                              .arg(kMostPictureBytes / (1024 * 1024)));
    co_return;
  }
  QByteArray bytes = file.readAll();
  // A picture too large in pixels to read, or cut short, is said before anything is sent.
  if (const QString refusal = picture_check::check(bytes, QFileInfo(*path).fileName()).refusal; !refusal.isEmpty()) {
    pageTranslationFailed(refusal);
    co_return;
  }
  co_await translateAndShow(page, std::move(bytes));
}
