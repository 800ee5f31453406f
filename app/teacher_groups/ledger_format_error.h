// A stored ledger value of the wrong kind (a text where a number, a list or a map belongs): the
// record holding it cannot be read.
#pragma once
#include <stdexcept>

class LedgerFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
