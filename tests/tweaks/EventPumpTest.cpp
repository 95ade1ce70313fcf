// The window keeps painting while a category is applied: the event pump runs after each
// key, tool start and box, and once more at the end.
#include "TweakTesting.h"

namespace {

int pumps = 0;
void CountPump() { ++pumps; }

class EventPump : public UserHiveTest {
protected:
    void SetUp() override {
        UserHiveTest::SetUp();
        context.pump = CountPump;
        pumps = 0;
    }
};

TEST_F(EventPump, RunsBetweenTheStepsOfEveryCategory) {
    struct Case {
        const char* name;
        std::function<void()> apply;
        int pumps;
    };
    const Case cases[] = {
        // 15 boxes, boxes 5, 8 and 12 with two keys each, then the end.
        {"general ticked", [&] { SetGeneralTweaks(AllBoxes<GeneralSnapshot>(1), context); }, 18 + 1},
        // Box 12 removes two keys instead, pumping after each.
        {"general unticked", [&] { SetGeneralTweaks(AllBoxes<GeneralSnapshot>(0), context); }, 18 + 1},
        // Seven key steps, two commands pumped by the start and by the step, the end.
        {"network", [&] { SetNetworkTweaks(AllBoxes<NetworkSnapshot>(1), context); }, 7 + 2 * 2 + 1},
        // Fifteen starts, nine boxes, the end.
        {"services", [&] { SetServiceTweaks(AllBoxes<ServicesSnapshot>(0), context); }, 15 + 9 + 1},
        // Eleven value steps, one between parsing and writing the mask, the end.
        {"visual", [&] { SetVisualEffects(AllBoxes<VisualSnapshot>(1), context); }, 11 + 1 + 1},
    };
    for (const Case& c : cases) {
        pumps = 0;
        c.apply();
        EXPECT_EQ(pumps, c.pumps) << c.name;
    }
}

}  // namespace
