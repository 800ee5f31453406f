// Deployment settings: cloud backend and options, service endpoints, the AI client tag.
// Read from a JSON file ("tarnavelo-config.json" beside the data folder, or the file named by
// TARNAVELO_CONFIG); any dotted key can be overridden by the environment variable
// TARNAVELO_<KEY> with dots as underscores, upper case (cloud.backend -> TARNAVELO_CLOUD_BACKEND).
// Nothing secret is compiled in; an unset endpoint means the feature takes its offline path.
#pragma once
#include <QString>

#include "platform/core/json.h"

class Config {
 public:
  // A dotted key such as "endpoints.aiProxy"; empty when unset.
  static QString value(const QString &key);
  static bool isSet(const QString &key) { return !value(key).isEmpty(); }

  // "embedded" (default) or "firebase".
  static QString cloudBackend();

  // True when a settings file is there but could not be used (it cannot be opened, or it is
  // not one JSON object): the app then runs on the defaults, the embedded backend among them,
  // and the user must hear it rather than find the online settings silently ignored.
  static bool fileUnreadable();
  // The settings file: TARNAVELO_CONFIG, else "data/tarnavelo-config.json" beside the program.
  static QString filePath();

  static void setForTesting(const Json &settings);
  static void resetForTesting();
};
