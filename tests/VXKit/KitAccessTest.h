#pragma once

#include "tests/support/EditorDesktop.h"

#include <gtest/gtest.h>

// The editor desktop for the kit's accessibility classes; the session stops the hit-test worker
// that waits on its clock.
class KitAccessTest : public ::testing::Test, protected EditorDesktop {};
