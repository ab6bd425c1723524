#include "platform/foundation/UserDefaultsArchive.h"
#include "platform/sim/Session.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(UserDefaultsArchiveTest, KeepsAnObjectAsDataAndRefusesWhatIsNoArchive) {
    sim::Session session;
    UserDefaults& defaults = session.defaults();
    UserDefaultsArchive archive(defaults);

    const Value object = Value::dictionary({{"name", "Drag"}, {"counts", Value::array({1, 2, 3})}});
    ASSERT_TRUE(archive.setArchivedObject(object, "Archived"));
    ASSERT_TRUE(defaults.dataForKey("Archived"));
    EXPECT_EQ(archive.archivedObjectForKey("Archived"), object);

    EXPECT_FALSE(archive.setArchivedObject(Value(), "Nothing")) << "a null has no property-list form";
    EXPECT_TRUE(defaults.objectForKey("Nothing").isNull());
    EXPECT_EQ(archive.archivedObjectForKey("Missing"), std::nullopt);

    defaults.setObject("Damaged", Value(Data{'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xff}));
    EXPECT_EQ(archive.archivedObjectForKey("Damaged"), std::nullopt);
    defaults.setObject("Text", Value("not data"));
    EXPECT_EQ(archive.archivedObjectForKey("Text"), std::nullopt);
}

}  // namespace
