#pragma once

#include "VXKit/VXUIElementHelper.h"
#include "tests/support/EditorWorld.h"

#include <gtest/gtest.h>

// The editor world for the kit's accessibility classes; the hit-test worker ends before the
// session whose clock it waits on.
class KitAccessTest : public ::testing::Test, protected stillpress::testing::EditorWorld {
protected:
    ~KitAccessTest() override { VXUIElementHelper::stopSharedInstance(); }
};
