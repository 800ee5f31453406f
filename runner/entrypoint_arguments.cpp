/*
 * Reads the process's command line as UTF-16 on every platform, then hands it on as UTF-8. The
 * full list still starts with the program path, which the collecting step skips. An argument that
 * cannot be converted stays in the list as an empty text, so those after it keep their positions.
 */
#include "entrypoint_arguments.h"

#include <QString>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#endif

QByteArray WideToUtf8(const char16_t *text) {
  if (!text) return {};
  qsizetype length = 0;
  while (length < 0x7FFF && text[length] != u'\0') ++length;
  for (qsizetype i = 0; i < length; ++i) {
    const char16_t unit = text[i];
    if (QChar::isHighSurrogate(unit)) {
      // A pair split by the length cap counts as unpaired too, so the whole text comes out empty.
      if (i + 1 >= length || !QChar::isLowSurrogate(text[i + 1])) return {};
      ++i;
    } else if (QChar::isLowSurrogate(unit)) {
      return {};
    }
  }
  return QString::fromUtf16(text, length).toUtf8();
}

QList<QByteArray> CollectEntrypointArguments(const std::optional<QList<std::u16string>> &commandLine) {
  QList<QByteArray> out;
  if (!commandLine) return out;
  for (qsizetype i = 1; i < commandLine->size(); ++i) out << WideToUtf8(commandLine->at(i).c_str());
  return out;
}

std::optional<QList<std::u16string>> ProcessCommandLine(int argc, char **argv) {
  QList<std::u16string> out;
#ifdef Q_OS_WIN
  Q_UNUSED(argc);
  Q_UNUSED(argv);
  int count = 0;
  LPWSTR *split = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!split) return std::nullopt;
  for (int i = 0; i < count; ++i) out << std::u16string(reinterpret_cast<const char16_t *>(split[i]));
  LocalFree(split);
#else
  for (int i = 0; i < argc; ++i) out << QString::fromLocal8Bit(argv[i]).toStdU16String();
#endif
  return out;
}
