// The outside hosts the library speaks of: deployment settings with the well-known defaults,
// so a deployment can point them elsewhere and the catalogue host stays unset until it is given.
#pragma once
#include <QString>
#include <QUrl>

class LibraryHosts {
 public:
  static QString driveFileHost();       // "library.driveFileHost", the Drive viewer host
  static QString driveDownloadHost();   // "library.driveDownloadHost", the direct-download host
  static QString driveImageHost();      // "library.driveImageHost", the cover image host
  static QString documentViewerHost();  // "library.documentViewerHost", the embedded viewer
  // The maker's web host serving the catalogue file ("endpoints.catalogHost"); empty when unset.
  static QUrl catalogueHost();
  // The library blog's host of the repository's exam articles ("library.blogHost"); the site
  // root's host when unset.
  static QString blogHost();
  // The Blogger feed: its host ("endpoints.bloggerHost", the public Blogger host by default) and
  // the blog id ("library.blogId"); the feed is skipped while the id is unset.
  static QUrl bloggerHost();
  static QString blogId();
  // The site root relative links of a record resolve against ("library.siteRoot").
  static QUrl siteRoot();
  // Tests serve PDFs and pages from 127.0.0.1 ("library.allowLoopbackLinks" = "true"); no
  // deployment sets it.
  static bool loopbackLinksAllowed();
};
