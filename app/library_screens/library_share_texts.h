// The texts the library's pages share: a file page's invitation with its links, and a downloaded
// file's title with its web page.
#pragma once
#include <QString>

#include "library/download_item.h"
#include "library/post.h"

namespace library_share {

// The file's title, author, grade and term, its web page, the app's own link to it and the
// app's store page, trimmed at both ends.
QString fileText(const Post &post);
// The title, a line feed and the file's web page.
QString downloadText(const DownloadItem &item);

}  // namespace library_share
