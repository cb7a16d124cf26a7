#include <gtest/gtest.h>
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
TEST(Smoke, Builds) { engine::Scene s; auto* o = s.CreateObject("a"); EXPECT_EQ(o->Name(), "a"); }
