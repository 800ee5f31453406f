// The catalogue as the cloud holds it: "catalog_meta/recent" and the four "catalog_chunks".
#pragma once
#include <QCoroTask>

#include "library/post.h"

class FirestoreCatalogService {
 public:
  // Every file of the recent document and the four chunks, each file once, newest first; an
  // empty list when a chunk is missing (a partial catalogue is never trusted) or on failure.
  static QCoro::Task<PostList> fetchFromFirestore();
};
