// Where the app keeps its files. Every folder hangs off one base that tests point at a
// temporary root; in normal runs the system's standard locations are used.
#pragma once
#include <QString>

class Folders {
 public:
  // Application data: preferences, the embedded cloud store, caches the user keeps.
  static QString appData();
  // The user's documents folder (the workspace folder lives inside it).
  static QString documents();
  // A temporary folder private to this process (mode 0700), removed at exit.
  static QString temp();

  // Creates the folder (and parents) when missing; returns it.
  static QString ensure(const QString &path);
  // True when path, with every link resolved, names a file inside folder (at any depth).
  static bool holds(const QString &folder, const QString &path);

  // Roots all three folders under one base ("appdata", "documents", "temp").
  static void setRootForTesting(const QString &root);
  static void resetForTesting();
};
