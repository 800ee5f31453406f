// The reader's memory: where the account stopped in each file and what it marked, the file read
// last, and the device's night mode.
#pragma once
#include "platform/core/preference_key.h"

namespace library_preferences {
// Followed by the hash of the file's path.
inline const PreferenceFamily<qint64> savedPage{"pdf_page_", 1, PreferenceScope::account};
// Followed by the hash of the file's path; the strokes by page, as JSON text.
inline const PreferenceFamily<QString> highlights{"pdf_highlights_", QString(), PreferenceScope::account};
// The file read last, as the reader writes it at a page change.
inline const PreferenceKey<QString> lastReadTitle{"last_read_title", QString(), PreferenceScope::account};
inline const PreferenceKey<QString> lastReadPath{"last_read_path", QString(), PreferenceScope::account};
inline const PreferenceKey<qint64> lastReadPage{"last_read_page", 1, PreferenceScope::account};
inline const PreferenceKey<qint64> lastReadTotal{"last_read_total", 1, PreferenceScope::account};
inline const PreferenceKey<qint64> lastReadTime{"last_read_time", 0, PreferenceScope::account};
inline const PreferenceKey<bool> nightMode{"pdf_night_mode", false};
// The files the account starred, by id.
inline const PreferenceKey<QStringList> favorites{"favorites", QStringList(), PreferenceScope::account};
// The searches the account sent from the library's field, newest first.
inline const PreferenceKey<QStringList> recentSearches{"recent_searches", QStringList(), PreferenceScope::account};
// The device's own: the files downloaded, when the catalogue cache was written, and a record of
// the book requests and broken-link reports it sent.
inline const PreferenceKey<QStringList> downloads{"vespra_downloads_list", QStringList()};
inline const PreferenceKey<qint64> catalogCacheTime{"vespra_catalog_cache_ts_ms", 0};
inline const PreferenceKey<QStringList> sentBookRequests{"saved_book_requests", QStringList()};
inline const PreferenceKey<QStringList> sentBrokenLinks{"broken_link_reports", QStringList()};
}  // namespace library_preferences
