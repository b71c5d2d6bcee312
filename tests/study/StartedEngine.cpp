// SPDX-License-Identifier: GPL-3.0-or-later
// The study's tests start SQLite as the program's main does, before any test opens a database,
// so that folders are read on several threads here as they are in the program.

#include <gtest/gtest.h>

#include "results/SavedAssessment.h"

namespace {

class StartedEngine final : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(saved::StartDatabaseEngine()); }
};

[[maybe_unused]] ::testing::Environment* const kStartedEngine =
    ::testing::AddGlobalTestEnvironment(new StartedEngine);

}  // namespace
