// The workspace folder "Tarnavelo" in the user's documents folder with its named sub-folders
// ("PDFs", "Exports"), and the files the app saves there. Everything that saves, shows or opens
// a user's file goes through here: one folder rule, one file-name rule, one safe write, one way
// to show a file in the file manager and one to open it. Paths reach the desktop as local-file
// URLs (or as the one argument of the desktop's opener: xdg-open on Linux, the file manager on
// Windows), never through a shell's command line.
#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class WorkspaceFiles {
 public:
  static QString pdfsFolder();     // ".../Tarnavelo/PDFs", created when missing
  static QString exportsFolder();  // ".../Tarnavelo/Exports", created when missing

  // Only ASCII letters, digits, "_" and "-" are kept; "My PDFs!" becomes "MyPDFs".
  static QString sanitizeSubFolderName(const QString &name);
  // The workspace folder, or its sub-folder when the cleaned name is not empty; created when
  // missing. Throws std::runtime_error (an Arabic reason) when it cannot be created.
  static QString folder(const QString &subFolder = {});

  // A plain file name inside a folder: the characters file systems refuse (\ / : * ? " < > |
  // and control characters) become "_", leading dots go (no hidden files, no ".."), the
  // direction controls and hidden characters that would make the name read otherwise in a file
  // manager go (a pupil named "Omar \u202Egnp.exe\u202C" would give "Omar exe.png.pdf"), and
  // the extension is added unless the name already ends with it in any case; a name left empty
  // becomes "Tarnavelo_File".
  static QString cleanFileName(const QString &name, const QString &extension);

  // What a save does when its name is taken by another file (or a folder): it goes beside it,
  // "Weekly.pdf" becoming "Weekly (2).pdf" (then "(3)" ...), so no earlier file is overwritten
  // unasked; a file already holding the very same bytes is kept and is the answer. Only a save
  // whose path the user chose, and whose dialog asked before replacing, replaces.
  enum class WhenNameTaken { saveBeside, replace };

  // Writes the bytes into the folder under the cleaned name (callers that want an extension
  // clean the name with it first), through AtomicFileWriter: a write that fails (a full disk)
  // leaves whatever was there as it was and nothing half-written. Returns the saved path; throws
  // UserFacingError on failure, its reason saying that the disk is full where it is.
  static QString save(const QString &folder, const QString &fileName, const QByteArray &bytes,
                      WhenNameTaken whenTaken = WhenNameTaken::saveBeside);
  // The same for a copy of an existing file.
  static QString saveCopy(const QString &folder, const QString &fileName, const QString &sourcePath,
                          WhenNameTaken whenTaken = WhenNameTaken::saveBeside);
  // The name that was asked for when the file at this path went beside another file of that
  // name; nullopt for a file saved under the name it was given.
  static std::optional<QString> nameTakenBeforeSaving(const QString &savedPath);

  // Sharing on a desktop without a share sheet: saves the bytes as above and shows the file in
  // the file manager (telling the user is the caller's part). The saved path, or nullopt when
  // it could not be saved (the reason is logged).
  static std::optional<QString> share(const QString &folder, const QString &fileName, const QByteArray &bytes);

  // Where a save that ends without a file is told to the user (the shell shows it on screen):
  // share() and the PDF share tell it every time, with the reason, since their callers only
  // see nullopt. Without a handler only the log has it.
  static void setFailureHandler(std::function<void(const QString &)> handler);
  // Hands "تعذر حفظ الملف: " and the reason to the handler.
  static void tellFailure(const QString &reason);

  // Shows a file's folder in the file manager (the file selected where the desktop can), or a
  // folder itself. False when the file manager could not be started.
  static bool reveal(const QString &path);
  // Opens a file of the workspace folder with its default program: an existing regular file
  // inside it (links resolved), whichever run saved it. A path from anywhere else (a link, a
  // document) or a file no longer there is refused, so no outside text can start a program, and
  // the notice below says why. False when refused or failed. Where the desktop answers only
  // after it started (xdg-open finding no program for the file), both return true and the
  // notice below comes with that answer.
  static bool open(const QString &path);

  // Where the user is told that a file was not opened or a folder not shown: a path refused
  // above, or a desktop without a file manager or a program for the file, with where the file
  // is. Unset: only the log line.
  static void setNotShownHandler(std::function<void(const QString &message)> handler);
  // The sentence of that notice.
  static QString notShownMessage(const QString &path, bool folder);

  // Tests replace the desktop hand-over: the local-file URL and whether it is a reveal.
  using Desktop = std::function<bool(const QUrl &url, bool reveal)>;
  static void setDesktopForTesting(Desktop desktop);
  // Tests whose platform has no window system (offscreen) hand files to this opener as a Linux
  // desktop does (xdg-open, the path its one argument); empty restores the platform's own.
  static void setOpenerForTesting(const QString &program);
  // Tests make every save fail once this many bytes are written, as a full disk does;
  // nullopt restores normal writes.
  static void setWriteLimitForTesting(std::optional<qint64> bytes);
  // Forgets which files went beside another of their name.
  static void resetForTesting();
};
