/*
 * Walks one registry through registering, removing and registering again, asking after each change
 * which service of a type answers.
 */
#include <gtest/gtest.h>

#include "kit/services/ServiceLocator.h"

namespace {

struct Mode : kit::IGameService {};
struct Sound : kit::IGameService {};

// Services registered one over another: the last answers, and when any goes the newest of
// those left answers; another type is never touched.
TEST(KitServiceLocator, TheNewestLivingServiceAnswers) {
    Mode game, range, other;
    Sound sound;
    // Registered before any Mode and left alone until the end, to show that the changes to Mode do
    // not disturb it.
    kit::ServiceLocator::Register(&sound);
    kit::ServiceLocator::Register(&game);
    kit::ServiceLocator::Register(&range);
    EXPECT_EQ(kit::ServiceLocator::Get<Mode>(), &range);
    kit::ServiceLocator::Unregister(&range);
    EXPECT_EQ(kit::ServiceLocator::Get<Mode>(), &game) << "the one under it, again";
    kit::ServiceLocator::Register(&range);
    kit::ServiceLocator::Register(&other);
    kit::ServiceLocator::Unregister(&range);
    EXPECT_EQ(kit::ServiceLocator::Get<Mode>(), &other)
        << "one under the top going changes nothing";
    // `game` was the oldest entry and moves to the top. Had its old entry stayed too, it would
    // answer again once `game` and `other` are removed, instead of the null expected below.
    kit::ServiceLocator::Register(&game);
    EXPECT_EQ(kit::ServiceLocator::Get<Mode>(), &game) << "registered again, it is on top once";
    kit::ServiceLocator::Unregister(&game);
    EXPECT_EQ(kit::ServiceLocator::Get<Mode>(), &other);
    kit::ServiceLocator::Unregister(&other);
    EXPECT_EQ(kit::ServiceLocator::Get<Mode>(), nullptr);
    EXPECT_EQ(kit::ServiceLocator::Get<Sound>(), &sound);
    // The registry outlives this test while the services are locals, so each one has to be taken
    // out before it goes.
    kit::ServiceLocator::Unregister(&sound);
    EXPECT_EQ(kit::ServiceLocator::Get<Sound>(), nullptr);
}

}  // namespace
