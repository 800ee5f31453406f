#include "platform/core/workspace_files.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <stdexcept>

#include "platform/core/atomic_file_writer.h"
#include "platform/core/bidi_text.h"
#include "platform/core/folders.h"
#include "platform/core/core_log.h"
#include "platform/core/user_facing_error.h"

namespace {

constexpr qint64 kChunk = 1 << 16;

struct FacilityState {
  WorkspaceFiles::Desktop desktop;
  std::function<void(const QString &)> notShown;
  QString openerForTesting;
  std::optional<qint64> writeLimit;
  std::function<void(const QString &)> failureHandler;
  // Saved path -> the name asked for, for the files that went beside another file.
  QHash<QString, QString> savedBeside;
};

FacilityState &state() {
  static FacilityState s;
  return s;
}

// `detail` is the system's side of it, for the log only.
[[noreturn]] void fail(const QString &operation, const QString &reason, const QString &detail = {}) {
  qCWarning(lcPlatformCore).noquote() << QStringLiteral("WorkspaceFiles.%1 error:").arg(operation) << reason << detail;
  throw UserFacingError(reason);
}

// Fills the file through `next` (which hands out pieces until it returns an empty one) and
// commits it in one step; a failure anywhere leaves whatever was at the path untouched, and the
// user reads why (a full disk said as such).
template <typename NextPiece>
void writeAtomically(const QString &path, NextPiece next) {
  AtomicFileWriter file(path);
  file.setWriteLimitForTesting(state().writeLimit);
  FileWriteResult result = file.open();
  for (QByteArray piece = result.ok() ? next() : QByteArray(); result.ok() && !piece.isEmpty(); piece = next())
    result = file.write(piece);
  if (result.ok()) result = file.commit();
  if (!result.ok()) fail(QStringLiteral("save"), result.reasonFor(QFileInfo(path).fileName()), result.detail);
}

// Whether the file at the path holds exactly what `next` hands out, piece by piece.
template <typename NextPiece>
bool holdsTheSame(const QString &path, qint64 size, NextPiece next) {
  QFile file(path);
  if (QFileInfo(path).size() != size || !file.open(QIODevice::ReadOnly)) return false;
  for (QByteArray piece = next(); !piece.isEmpty(); piece = next())
    if (file.read(piece.size()) != piece) return false;
  return file.atEnd();
}

// "Weekly.pdf" taken: "Weekly (2).pdf", "Weekly (3).pdf" ...
QString besideName(const QString &fileName, int number) {
  const QFileInfo info(fileName);
  const QString suffix = info.suffix();
  const QString base = suffix.isEmpty() ? fileName : fileName.chopped(suffix.size() + 1);
  return QStringLiteral("%1 (%2)").arg(base).arg(number) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

struct Destination {
  QString path;
  bool alreadySaved = false;  // a file with the same bytes is there
};

// Where a save under the name goes: the name itself when it is free (or is to be replaced),
// else the first free name beside it; a file holding the same bytes on the way is the answer.
Destination destinationIn(const QString &folder, const QString &fileName, WorkspaceFiles::WhenNameTaken whenTaken,
                          const std::function<bool(const QString &)> &holdsSameBytes) {
  constexpr int kMostBeside = 9999;
  const QDir dir(Folders::ensure(folder));
  const QString asked = WorkspaceFiles::cleanFileName(fileName, {});
  for (int number = 1; number <= kMostBeside; ++number) {
    const QString path = dir.filePath(number == 1 ? asked : besideName(asked, number));
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
      if (number == 1) {
        state().savedBeside.remove(info.absoluteFilePath());
      } else {
        state().savedBeside.insert(info.absoluteFilePath(), asked);
      }
      return {path, false};
    }
    if (info.isFile() && holdsSameBytes(path)) return {path, true};
    if (number == 1 && whenTaken == WorkspaceFiles::WhenNameTaken::replace) {
      state().savedBeside.remove(info.absoluteFilePath());
      return {path, false};
    }
  }
  fail(QStringLiteral("save"), QStringLiteral(u"تعذر إيجاد اسم متاح للملف ") + asked);
}

QString absolute(const QString &path) { return QFileInfo(path).absoluteFilePath(); }

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
// The openers still running; never freed, so one still running when the app ends is left to
// run (the program it started stays open) rather than killed with it.
QSet<QProcess *> &runningOpeners() {
  static auto *openers = new QSet<QProcess *>;
  return *openers;
}

// A Linux desktop opens a file through xdg-open, which only says after it started whether the
// desktop had a program for the file: it ends with a failure ("no method available") when none
// took it. Waiting for that end is what tells a file the desktop could not open from one it
// opened; `notOpened` runs then. False when xdg-open itself could not be started.
bool startOpener(const QString &opener, const QString &target, std::function<void()> notOpened) {
  auto *process = new QProcess;
  process->setProgram(opener);
  process->setArguments({target});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::finished, process,
                   [process, notOpened = std::move(notOpened)](int code, QProcess::ExitStatus status) {
                     runningOpeners().remove(process);
                     process->deleteLater();
                     if (status == QProcess::NormalExit && code == 0) return;
                     qCWarning(lcPlatformCore).noquote()
                         << "WorkspaceFiles.desktop error:"
                         << QStringLiteral("xdg-open ended with %1").arg(status == QProcess::NormalExit ? code : -1);
                     notOpened();
                   });
  process->start();
  if (!process->waitForStarted()) {
    qCWarning(lcPlatformCore).noquote() << "WorkspaceFiles.desktop error:" << process->errorString();
    delete process;
    return false;
  }
  runningOpeners().insert(process);
  return true;
}

// The desktop's opener: xdg-open on a window system's display; a run without one (offscreen)
// has no desktop to open anything with, and Qt's own refusal answers there.
QString desktopOpener() {
  if (!state().openerForTesting.isEmpty()) return state().openerForTesting;
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland"))) return {};
  return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}
#endif

// Hands a local path to the desktop's opener: false when it could not be handed over at all,
// `notOpened` when the desktop says later that nothing took it.
bool launch(const QString &target, std::function<void()> notOpened) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
  const QString opener = desktopOpener();
  if (!opener.isEmpty()) return startOpener(opener, target, std::move(notOpened));
#else
  Q_UNUSED(notOpened);
#endif
  return QDesktopServices::openUrl(QUrl::fromLocalFile(target));
}

bool handOver(const QString &path, bool reveal, std::function<void()> notOpened) {
  const QUrl url = QUrl::fromLocalFile(path);
  if (state().desktop) return state().desktop(url, reveal);
  const QFileInfo info(path);
  if (!reveal || info.isDir()) return launch(info.absoluteFilePath(), std::move(notOpened));
#ifdef Q_OS_WIN
  // The file manager's own argument selects the file; the path travels as that one argument.
  if (QProcess::startDetached(QStringLiteral("explorer.exe"),
                              {QStringLiteral("/select,") + QDir::toNativeSeparators(info.absoluteFilePath())}))
    return true;
#endif
  return launch(info.absolutePath(), std::move(notOpened));
}

}  // namespace

QString WorkspaceFiles::sanitizeSubFolderName(const QString &name) {
  QString clean;
  for (QChar c : name.trimmed()) {
    const char16_t u = c.unicode();
    const bool ascii = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
    if (ascii || u == '_' || u == '-') clean.append(c);
  }
  return clean;
}

QString WorkspaceFiles::folder(const QString &subFolder) {
  QString path = Folders::documents() + QStringLiteral("/Tarnavelo");
  const QString clean = sanitizeSubFolderName(subFolder);
  if (!clean.isEmpty()) path += QLatin1Char('/') + clean;
  if (!QDir().mkpath(path)) fail(QStringLiteral("folder"), QStringLiteral(u"تعذر إنشاء المجلد ") + path);
  return path;
}

QString WorkspaceFiles::pdfsFolder() { return folder(QStringLiteral("PDFs")); }
QString WorkspaceFiles::exportsFolder() { return folder(QStringLiteral("Exports")); }

QString WorkspaceFiles::cleanFileName(const QString &fileName, const QString &extension) {
  QString name = bidi::withoutStrayControls(fileName).trimmed();
  for (QChar &c : name) {
    if (c.unicode() < 0x20 || QStringView(u"\\/:*?\"<>|").contains(c)) c = QLatin1Char('_');
  }
  while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
  name = name.trimmed();
  if (name.isEmpty()) name = QStringLiteral("Tarnavelo_File");
  if (name.endsWith(extension, Qt::CaseInsensitive)) return name;
  return name + extension;
}

QString WorkspaceFiles::save(const QString &folder, const QString &fileName, const QByteArray &bytes,
                             WhenNameTaken whenTaken) {
  const auto piecesOfBytes = [&bytes] {
    return [&bytes, at = qint64(0)]() mutable {
      QByteArray piece = bytes.mid(at, kChunk);
      at += piece.size();
      return piece;
    };
  };
  const Destination destination = destinationIn(folder, fileName, whenTaken, [&](const QString &existing) {
    return holdsTheSame(existing, bytes.size(), piecesOfBytes());
  });
  if (!destination.alreadySaved) writeAtomically(destination.path, piecesOfBytes());
  return absolute(destination.path);
}

QString WorkspaceFiles::saveCopy(const QString &folder, const QString &fileName, const QString &sourcePath,
                                 WhenNameTaken whenTaken) {
  QFile source(sourcePath);
  if (!source.open(QIODevice::ReadOnly))
    fail(QStringLiteral("saveCopy"), QStringLiteral(u"تعذرت قراءة الملف ") + QFileInfo(sourcePath).fileName());
  const Destination destination = destinationIn(folder, fileName, whenTaken, [&](const QString &existing) {
    if (QFileInfo(sourcePath).canonicalFilePath() == QFileInfo(existing).canonicalFilePath()) return true;
    source.seek(0);
    return holdsTheSame(existing, source.size(), [&source] { return source.read(kChunk); });
  });
  if (destination.alreadySaved) return absolute(destination.path);
  source.seek(0);
  const QString path = destination.path;
  writeAtomically(path, [&] {
    QByteArray piece = source.read(kChunk);
    if (piece.isEmpty() && !source.atEnd())
      fail(QStringLiteral("saveCopy"), QStringLiteral(u"تعذرت قراءة الملف ") + QFileInfo(sourcePath).fileName());
    return piece;
  });
  return absolute(path);
}

std::optional<QString> WorkspaceFiles::share(const QString &folder, const QString &fileName, const QByteArray &bytes) {
  try {
    const QString path = save(folder, fileName, bytes);
    // The caller says where the file was saved, so a desktop without a file manager is quiet here.
    if (!handOver(path, true, [] {}))
      qCWarning(lcPlatformCore).noquote()
          << "WorkspaceFiles.share error:" << QStringLiteral("the file manager could not be started");
    return path;
  } catch (const std::exception &e) {
    tellFailure(QString::fromUtf8(e.what()));  // save has logged why
    return std::nullopt;
  }
}

void WorkspaceFiles::setFailureHandler(std::function<void(const QString &)> handler) {
  state().failureHandler = std::move(handler);
}

void WorkspaceFiles::tellFailure(const QString &reason) {
  if (state().failureHandler) state().failureHandler(QStringLiteral(u"تعذر حفظ الملف: ") + reason);
}
namespace {
void tellNotShown(const QString &path, bool folder) {
  if (state().notShown) state().notShown(WorkspaceFiles::notShownMessage(path, folder));
}
}  // namespace

bool WorkspaceFiles::reveal(const QString &path) {
  const QString trimmed = path.trimmed();
  if (trimmed.isEmpty()) return false;
  const bool folder = QFileInfo(trimmed).isDir();
  if (handOver(trimmed, true, [trimmed, folder] { tellNotShown(trimmed, folder); })) return true;
  qCWarning(lcPlatformCore).noquote() << "WorkspaceFiles.reveal error:"
                                      << QStringLiteral("the file manager could not be started");
  tellNotShown(trimmed, folder);
  return false;
}

namespace {
// The one bound on what may be opened is the workspace folder: a file the app saved there, in
// this run or an earlier one, opens; a path from anywhere else (a link, a document, a folder, a
// link inside the folder that leads out of it) is refused and the user reads why.
bool refusedToOpen(const QString &path) {
  const QFileInfo info(path);
  if (!info.exists()) {
    qCWarning(lcPlatformCore).noquote() << "WorkspaceFiles.open error:" << QStringLiteral("no file at ") + path;
    if (state().notShown)
      state().notShown(QStringLiteral(u"تعذر فتح الملف لأنه لم يعد موجوداً في: ") +
                       bidi::isolateLeftToRight(QDir::toNativeSeparators(info.absoluteFilePath())));
    return true;
  }
  if (info.isFile() && Folders::holds(WorkspaceFiles::folder(), path)) return false;
  qCWarning(lcPlatformCore).noquote() << "WorkspaceFiles.open error:"
                                      << QStringLiteral("not a file in the workspace folder");
  if (state().notShown)
    state().notShown(QStringLiteral(u"لا يفتح التطبيق إلا الملفات المحفوظة في مجلد Tarnavelo بالمستندات، وهذا "
                                    u"خارجه: ") +
                     bidi::isolateLeftToRight(QDir::toNativeSeparators(info.absoluteFilePath())));
  return true;
}
}  // namespace

bool WorkspaceFiles::open(const QString &path) {
  const QString trimmed = path.trimmed();
  if (trimmed.isEmpty()) return false;
  try {
    if (refusedToOpen(trimmed)) return false;
  } catch (const std::exception &e) {
    // The workspace folder could not be made (folder() logged why): nothing inside it to open.
    if (state().notShown) state().notShown(QString::fromUtf8(e.what()));
    return false;
  }
  if (handOver(trimmed, false, [trimmed] { tellNotShown(trimmed, false); })) return true;
  qCWarning(lcPlatformCore).noquote() << "WorkspaceFiles.open error:"
                                      << QStringLiteral("no program opened ") + QFileInfo(trimmed).fileName();
  tellNotShown(trimmed, false);
  return false;
}

void WorkspaceFiles::setNotShownHandler(std::function<void(const QString &message)> handler) {
  state().notShown = std::move(handler);
}

QString WorkspaceFiles::notShownMessage(const QString &path, bool folder) {
  const QString where = bidi::isolateLeftToRight(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
  return folder ? QStringLiteral(u"لا يوجد على هذا الجهاز برنامج يعرض المجلد. الملفات محفوظة في: ") + where
                : QStringLiteral(u"لا يوجد على هذا الجهاز برنامج يفتح هذا الملف. الملف محفوظ في: ") + where;
}

std::optional<QString> WorkspaceFiles::nameTakenBeforeSaving(const QString &savedPath) {
  const auto found = state().savedBeside.constFind(QFileInfo(savedPath).absoluteFilePath());
  if (found == state().savedBeside.constEnd()) return std::nullopt;
  return *found;
}

void WorkspaceFiles::setDesktopForTesting(Desktop desktop) { state().desktop = std::move(desktop); }
void WorkspaceFiles::setOpenerForTesting(const QString &program) { state().openerForTesting = program; }
void WorkspaceFiles::setWriteLimitForTesting(std::optional<qint64> bytes) { state().writeLimit = bytes; }
void WorkspaceFiles::resetForTesting() { state().savedBeside.clear(); }
