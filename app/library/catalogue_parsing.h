// Catalogue JSON text into records. Meant for a worker thread: the classifier's memo there
// starts empty and dies with the thread.
#pragma once
#include <QByteArray>
#include <QCoroTask>

#include "library/post.h"

// A list of catalogue objects; an element that is not an object or fails to read is skipped,
// never the whole list. Unreadable text, or text that is not a list, gives nothing.
PostList parsePostsList(const QByteArray &utf8);
// The same for a catalogue already parsed (what the text gives when the fast reader leaves it
// to the general JSON reader).
PostList postsOfCatalogue(const Json &catalogue, const QString &driveFileHost);
// The same, newest first.
PostList parseAndSortPosts(const QByteArray &utf8);
// The two on a worker thread, awaited from the UI thread.
QCoro::Task<PostList> parsePostsListInWorker(QByteArray utf8);
QCoro::Task<PostList> parseAndSortPostsInWorker(QByteArray utf8);

// The canonical id of a file: after the last ".post-", or after a leading "post-", trimmed.
QString canonicalPostId(const QString &id);
