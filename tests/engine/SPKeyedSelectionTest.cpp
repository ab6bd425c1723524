#include "app/engine/SPKeyedSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An object with a boolean property, as the engine has "lockCurrentClick".
class Owner : public platform::Observable {
public:
    bool lockCurrentClick() const { return lock_; }
    void setLockCurrentClick(bool lock) { setValueForKey("lockCurrentClick", lock_, lock); }

private:
    bool lock_ = false;
};

struct KeyedSelectionTest : testing::Test {
    Owner owner;
    SPKeyedSelection lock{"Lock", owner, "lockCurrentClick", [this] { return owner.lockCurrentClick(); },
                          [this](bool on) { owner.setLockCurrentClick(on); }};
};

// A bound panel button updates when the property changes elsewhere (Escape clears the lock).
TEST_F(KeyedSelectionTest, AChangeOfThePropertyIsAChangeOfSelected) {
    std::vector<bool> heard;
    auto token = lock.observe("selected", [&](const platform::Change&) { heard.push_back(lock.isSelected()); });
    owner.setLockCurrentClick(true);
    owner.setLockCurrentClick(false);
    lock.setInvert(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

TEST_F(KeyedSelectionTest, InvertNegatesBothReadingAndWriting) {
    struct Row {
        bool invert;
        bool selectedWritten;
        bool property;
    };
    const Row rows[] = {{false, true, true}, {false, false, false}, {true, true, false}, {true, false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "invert " << row.invert << ", set " << row.selectedWritten);
        lock.setInvert(row.invert);
        lock.setSelected(row.selectedWritten);
        EXPECT_EQ(owner.lockCurrentClick(), row.property);
        EXPECT_EQ(lock.isSelected(), row.selectedWritten);
        lock.performTriggeredAction();
        EXPECT_EQ(owner.lockCurrentClick(), !row.property);
    }
}

}  // namespace
