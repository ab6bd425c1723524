#pragma once

#include "tests/support/EditorWorld.h"

#include <gtest/gtest.h>

// The editor world for the kit's accessibility classes; the session stops the hit-test worker
// that waits on its clock.
class KitAccessTest : public ::testing::Test, protected stillpress::testing::EditorWorld {};
