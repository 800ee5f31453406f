// The platform services the app talks to. The runner creates them in its fixed order and
// installs them before the app starts; tests install their own. Every slot may be empty:
// a feature whose service is missing takes its quiet fallback.
#pragma once
#include <memory>

class AudioPlayer;
class FileSelector;
class CloudApp;
class Documents;
class Auth;
class Files;
class SpeechSynthesizer;
class Printing;
class UrlLauncher;

struct PlatformServices {
  // In the order the runner creates them.
  std::shared_ptr<AudioPlayer> audio;
  std::shared_ptr<FileSelector> fileSelector;
  std::shared_ptr<CloudApp> cloudCore;
  std::shared_ptr<Documents> cloudDatabase;
  std::shared_ptr<Auth> cloudAuth;
  std::shared_ptr<Files> cloudStorage;
  std::shared_ptr<SpeechSynthesizer> speech;
  std::shared_ptr<Printing> printing;
  std::shared_ptr<UrlLauncher> urlLauncher;
};

class Platform {
 public:
  static void install(PlatformServices services);
  static const PlatformServices &services();
  // Takes the installed services back, leaving every slot empty: the runner ends them in its
  // own order while the application object still lives, rather than a static after main().
  static PlatformServices uninstall();
  static void resetForTesting();
};
