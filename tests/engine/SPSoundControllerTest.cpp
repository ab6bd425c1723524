#include "app/engine/SPSoundController.h"
#include "platform/sim/Session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Value;

namespace {

const platform::Dictionary kRegistered = {
    {"SoundsOn", true}, {"SoundsVolume", 0.5}, {"SoundsClick", "Click 1"}, {"SoundsDragDrop", "Default"}};

class SPSoundControllerTest : public ::testing::Test {
protected:
    SPSoundControllerTest() { session.defaults().registerDefaults(kRegistered); }

    // The name in each of the ten slots, "" for an empty one.
    static std::vector<std::string> slots(const SPSoundController& controller) {
        std::vector<std::string> names;
        for (int slot = 0; slot < SPSoundController::kSlotCount; ++slot) {
            const auto& sound = controller.sound(slot);
            names.push_back(sound ? sound->name() : "");
        }
        return names;
    }

    platform::sim::Session session;
};

}  // namespace

TEST_F(SPSoundControllerTest, FillsTheSlotsFromTheChosenSchemes) {
    struct Case {
        const char* what;
        platform::Dictionary settings;
        std::vector<std::string> slots;
    };
    const std::string c1 = "Click1-Single", c2 = "Click1-Double", c3 = "Click1-Triple";
    const Case cases[] = {
        {"defaults", {}, {"", c1, c2, "DragBegin", "DragEnd", "", c3, "", "LockDrag", "HoverOn"}},
        {"sounds off", {{"SoundsOn", false}}, std::vector<std::string>(10)},
        {"no click sound",
         {{"SoundsClick", "(no sound)"}},
         {"", "", "", "DragBegin", "DragEnd", "", "", "", "LockDrag", ""}},
        {"no drag sound", {{"SoundsDragDrop", "(no sound)"}}, {"", c1, c2, "", "", "", c3, "", "", "HoverOn"}},
        {"same as click",
         {{"SoundsDragDrop", "(same as click)"}},
         {"", c1, c2, c1, c1, "", c3, "", "LockDrag", "HoverOn"}},
        {"same as a silent click",
         {{"SoundsClick", "(no sound)"}, {"SoundsDragDrop", "(same as click)"}},
         {"", "", "", "", "", "", "", "", "LockDrag", ""}},
        {"other schemes",
         {{"SoundsClick", "Tick"}, {"SoundsDragDrop", "Soft"}},
         {"", "Tick-Single", "Tick-Double", "SoftDragBegin", "SoftDragEnd", "", "Tick-Triple", "", "LockDrag",
          "HoverOn"}},
        {"unknown schemes",
         {{"SoundsClick", "Gong"}, {"SoundsDragDrop", "Whoosh"}},
         {"", "", "", "", "", "", "", "", "LockDrag", "HoverOn"}},
        // Keys of the list that are single sound names, not schemes: slots stay empty.
        {"names of single sounds",
         {{"SoundsClick", "HoverOn"}, {"SoundsDragDrop", "LockDrag"}},
         {"", "", "", "", "", "", "", "", "LockDrag", "HoverOn"}},
        {"not strings",
         {{"SoundsClick", 5}, {"SoundsDragDrop", Value::array({1, 2})}},
         {"", "", "", "", "", "", "", "", "LockDrag", "HoverOn"}},
    };
    SPSoundController controller;
    for (const Case& c : cases) {
        for (const auto& [key, value] : c.settings) session.defaults().setObject(key, value);
        EXPECT_EQ(slots(controller), c.slots) << c.what;
        for (const auto& [key, value] : c.settings) session.defaults().removeObjectForKey(key);
    }
}

TEST_F(SPSoundControllerTest, ShortOrMixedSchemesLeaveTheirMissingSlotsEmpty) {
    const Value list = Value::dictionary({
        {"Short", Value::array({"Click1-Single"})},
        {"Mixed", Value::array({1, "Tick-Double", Value::dictionary({})})},
        {"HoverOn", 7},
        {"LockDrag", Value::array({"LockDrag"})},
    });
    session.defaults().setObject("SoundsClick", "Mixed");
    session.defaults().setObject("SoundsDragDrop", "Short");
    SPSoundController controller([list] { return list; });
    EXPECT_EQ(slots(controller),
              (std::vector<std::string>{"", "", "Tick-Double", "Click1-Single", "", "", "", "", "", ""}));
    SPSoundController withoutList([] { return Value(); });
    EXPECT_EQ(slots(withoutList), std::vector<std::string>(10));
}

TEST_F(SPSoundControllerTest, PlaysEachClickTypesSoundAtTheChosenVolume) {
    SPSoundController controller;
    for (int32_t type : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) controller.playSoundForClickType(type);
    session.defaults().setObject("SoundsVolume", 5.0);
    controller.playSoundForClickType(1);
    session.defaults().setObject("SoundsVolume", -2.0);
    controller.playSoundForClickType(1);
    session.defaults().setObject("SoundsVolume", 0.75);
    controller.playSoundForClickType(2);
    session.defaults().setBool("SoundsOn", false);
    controller.playSoundForClickType(1);
    controller.playSoundForClickType(SPSoundController::kHoverOnSlot);

    std::vector<std::pair<std::string, float>> played;
    for (const auto& p : session.sounds().played()) played.emplace_back(p.name, p.volume);
    EXPECT_EQ(played, (std::vector<std::pair<std::string, float>>{{"Click1-Single", 0.5f},
                                                                  {"Click1-Double", 0.5f},
                                                                  {"DragBegin", 0.5f},
                                                                  {"DragEnd", 0.5f},
                                                                  {"Click1-Triple", 0.5f},
                                                                  {"LockDrag", 0.5f},
                                                                  {"HoverOn", 0.5f},
                                                                  {"Click1-Single", 1.0f},
                                                                  {"Click1-Single", 0.0f},
                                                                  {"Click1-Double", 0.75f}}));
}
