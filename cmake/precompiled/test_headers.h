// What every test folder's batches include besides the app's own headers: the areas' outside
// headers and the test framework. Qt Test stays out: its headers read the test folder's own
// build and source paths, which differ from folder to folder, and a precompiled header is only
// used where every macro it read is defined the same way.
#pragma once

#include "app_headers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
