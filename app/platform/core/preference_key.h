// One declaration per preference the app keeps: its stored name, the kind of its value, what a
// read gives when nothing (or a value of another kind) is stored, and whose value it is. Each
// area declares its keys once, next to its store, and reads and writes them through the
// declaration, so a key is spelt in one place and a typo cannot split one value in two.
//
// Declarations are namespace-scope `inline const` objects in headers; each registers itself, so
// the list of every key the app stores can be walked (to check none is declared twice, and that
// stored values read back as they were written).
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/core/preferences.h"

enum class PreferenceScope {
  device,   // the computer's own state: stored under its plain name
  account,  // what a person made or chose: stored under the signed-in account's key
};

class PreferenceDeclaration {
 public:
  // A key stands for one value; a family for many, named by the declared beginning followed by a
  // part the store appends (a post id, a path hash); copies for the copies kept of other keys'
  // values, named by such a key followed by the declared ending and a part of the keeper's own.
  enum class Form { key, family, copies };

  PreferenceDeclaration(const char *name, PreferenceScope scope, Form form);
  PreferenceDeclaration(const PreferenceDeclaration &) = delete;
  PreferenceDeclaration &operator=(const PreferenceDeclaration &) = delete;
  virtual ~PreferenceDeclaration();

  QString name() const { return QString::fromLatin1(name_); }
  PreferenceScope scope() const { return scope_; }
  Form form() const { return form_; }
  // The key the store holds the value under now (for the account signed in, when it is one).
  QString storedKey(const QString &part = {}) const;

  // Reads the value stored under `key` as the declared kind and stores it again the same way;
  // false (and the value left as it is) when it is absent or of another kind.
  virtual bool rewrite(const QString &key) const = 0;

  static QList<const PreferenceDeclaration *> all();
  // How an account-scoped name becomes a stored key; installed by the layer that knows accounts.
  // Until then an account-scoped value is stored under its plain name.
  static void setAccountKeys(QString (*accountKey)(const QString &name));

 private:
  const char *name_;
  PreferenceScope scope_;
  Form form_;
};

// The store's reading and writing of each kind of value.
template <typename T>
struct PreferenceKind;
template <>
struct PreferenceKind<QString> {
  static std::optional<QString> read(const QString &key) { return Preferences::getString(key); }
  static void write(const QString &key, const QString &value) { Preferences::setString(key, value); }
};
template <>
struct PreferenceKind<bool> {
  static std::optional<bool> read(const QString &key) { return Preferences::getBool(key); }
  static void write(const QString &key, bool value) { Preferences::setBool(key, value); }
};
template <>
struct PreferenceKind<qint64> {
  static std::optional<qint64> read(const QString &key) { return Preferences::getInt(key); }
  static void write(const QString &key, qint64 value) { Preferences::setInt(key, value); }
};
template <>
struct PreferenceKind<double> {
  static std::optional<double> read(const QString &key) { return Preferences::getDouble(key); }
  static void write(const QString &key, double value) { Preferences::setDouble(key, value); }
};
template <>
struct PreferenceKind<QStringList> {
  static std::optional<QStringList> read(const QString &key) { return Preferences::getStringList(key); }
  static void write(const QString &key, const QStringList &value) { Preferences::setStringList(key, value); }
};

// Writes a stored value back as its kind writes it; false when it does not read as that kind.
template <typename T>
bool rewriteStored(const QString &key) {
  const std::optional<T> value = PreferenceKind<T>::read(key);
  if (value) PreferenceKind<T>::write(key, *value);
  return value.has_value();
}

template <typename T>
class PreferenceKey final : public PreferenceDeclaration {
 public:
  PreferenceKey(const char *name, T fallback, PreferenceScope scope = PreferenceScope::device)
      : PreferenceDeclaration(name, scope, Form::key), fallback_(std::move(fallback)) {}

  std::optional<T> read() const { return PreferenceKind<T>::read(storedKey()); }
  T get() const { return read().value_or(fallback_); }
  void set(const T &value) const { PreferenceKind<T>::write(storedKey(), value); }
  void remove() const { Preferences::remove(storedKey()); }
  bool isStored() const { return Preferences::containsKey(storedKey()); }
  const T &fallback() const { return fallback_; }

  bool rewrite(const QString &key) const override { return rewriteStored<T>(key); }

 private:
  T fallback_;
};

// The copies the store keeps of another declared key's value: that key's stored name followed by
// the declared ending and, past it, a part of the keeper's own (a number, a word). A copy holds the
// value as it was stored, of whatever kind.
class PreferenceCopies final : public PreferenceDeclaration {
 public:
  explicit PreferenceCopies(const char *ending)
      : PreferenceDeclaration(ending, PreferenceScope::device, Form::copies) {}

  QString of(const QString &storedKey, const QString &part = {}) const { return storedKey + name() + part; }

  bool rewrite(const QString &key) const override { return Preferences::copyValue(key, key); }
};

template <typename T>
class PreferenceFamily final : public PreferenceDeclaration {
 public:
  PreferenceFamily(const char *beginning, T fallback, PreferenceScope scope = PreferenceScope::device)
      : PreferenceDeclaration(beginning, scope, Form::family), fallback_(std::move(fallback)) {}

  std::optional<T> read(const QString &part) const { return PreferenceKind<T>::read(storedKey(part)); }
  T get(const QString &part) const { return read(part).value_or(fallback_); }
  void set(const QString &part, const T &value) const { PreferenceKind<T>::write(storedKey(part), value); }
  void remove(const QString &part) const { Preferences::remove(storedKey(part)); }
  bool isStored(const QString &part) const { return Preferences::containsKey(storedKey(part)); }
  const T &fallback() const { return fallback_; }

  bool rewrite(const QString &key) const override { return rewriteStored<T>(key); }

 private:
  T fallback_;
};
