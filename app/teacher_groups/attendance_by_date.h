// A student's marks by class date ("2026-12-05" to "present", "absent", "late" or any text),
// kept as one sorted list of pairs of text numbers (attendance_texts): a ledger holds hundreds
// of thousands of marks, and a map node of two strings per mark cost six times the memory.
// Reads like the map it replaces: keys in text order, iterators with key() and value(), *it the
// mark. A value, shared until it is changed.
#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <initializer_list>
#include <utility>

#include "teacher_groups/attendance_texts.h"

class AttendanceByDate {
 public:
  struct Entry {
    quint32 date = 0;
    quint32 mark = 0;
    bool operator==(const Entry &) const = default;
  };

  class const_iterator {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = QString;
    using difference_type = qsizetype;
    using pointer = const QString *;
    using reference = const QString &;

    const_iterator() = default;
    explicit const_iterator(QList<Entry>::const_iterator at) : at_(at) {}
    const QString &key() const { return attendance_texts::text(at_->date); }
    const QString &value() const { return attendance_texts::text(at_->mark); }
    const QString &operator*() const { return value(); }
    const QString *operator->() const { return &value(); }
    const_iterator &operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) { return const_iterator(at_++); }
    const_iterator &operator--() {
      --at_;
      return *this;
    }
    const_iterator operator--(int) { return const_iterator(at_--); }
    bool operator==(const const_iterator &) const = default;

   private:
    QList<Entry>::const_iterator at_;
  };
  using iterator = const_iterator;
  using key_type = QString;
  using mapped_type = QString;

  AttendanceByDate() = default;
  AttendanceByDate(std::initializer_list<std::pair<QString, QString>> entries);
  AttendanceByDate(const QMap<QString, QString> &map);  // NOLINT: reads as the map it replaces
  operator QMap<QString, QString>() const;              // NOLINT

  qsizetype size() const { return entries_.size(); }
  qsizetype count() const { return entries_.size(); }
  bool isEmpty() const { return entries_.isEmpty(); }
  bool contains(const QString &date) const { return constFind(date) != constEnd(); }
  QString value(const QString &date, const QString &fallback = {}) const;

  // Sets the date's mark (replacing the one it had).
  void insert(const QString &date, const QString &mark);
  // The number of marks removed: 1 or 0.
  qsizetype remove(const QString &date);
  void clear() { entries_.clear(); }
  // Gives back the room a list read mark by mark grew beyond its size.
  void squeeze() { entries_.squeeze(); }

  const_iterator constFind(const QString &date) const;
  const_iterator find(const QString &date) const { return constFind(date); }
  const_iterator cbegin() const { return const_iterator(entries_.cbegin()); }
  const_iterator cend() const { return const_iterator(entries_.cend()); }
  const_iterator constBegin() const { return cbegin(); }
  const_iterator constEnd() const { return cend(); }
  const_iterator begin() const { return cbegin(); }
  const_iterator end() const { return cend(); }

  bool operator==(const AttendanceByDate &) const = default;

 private:
  QList<Entry>::const_iterator lowerBound(const QString &date) const;
  QList<Entry> entries_;  // sorted by the date's text as QString's operator< orders them, each date once
};
