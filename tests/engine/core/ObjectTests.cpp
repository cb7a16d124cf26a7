/*
 * Drives a scene frame by frame and pins down the order of hooks, activation, destruction,
 * transforms, component lists, cloning, singletons and fixed steps. The fixture supplies the
 * scene, a journal and Frames; Recorder components add a line such as "a.Update" to the journal as
 * their hooks run, and the tests compare those lines with the order they expect. Destroy only
 * marks its target, so a test that expects it gone runs a frame first. The time scale is shared by
 * the whole process, so the tests that change it set it back to 1.
 */
#include <gtest/gtest.h>

#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;

namespace {

class ObjectTest : public ::testing::Test, protected SceneFixture {};

// Keeps the lines that begin with the prefix, in journal order. Calling rfind with position 0
// tries a match at the start only, so "new" does not match in the middle of a line.
std::vector<std::string> Filter(const Journal& j, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : j.lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

TEST_F(ObjectTest, HooksRunInTheirOrderAcrossTheFirstFrames) {
    GameObject* o = scene.CreateObject("a");
    o->AddComponent<Recorder>(journal, "a");
    // A frame of 0.02 s holds exactly one fixed step, so FixedUpdate is expected once, ahead of
    // Update.
    Frames(1, 0.02f);
    std::vector<std::string> expected{"a.Awake",       "a.OnEnable", "a.Start",
                                      "a.FixedUpdate", "a.Update",   "a.LateUpdate"};
    EXPECT_EQ(journal.lines, expected);
    Destroy(o);
    journal.lines.clear();
    // A frame of no length brings no fixed step. The object marked by Destroy still gets Update
    // and LateUpdate, and its last two hooks follow at the end of the frame.
    Frames(1, 0.f);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

// Makes one child with a Recorder from inside its first Update; the flag keeps later frames from
// making more.
class Spawner : public Component {
public:
    explicit Spawner(Journal& j) : journal_(&j) {}

protected:
    void Update() override {
        if (spawned_) return;
        spawned_ = true;
        GetScene().CreateObject("child")->AddComponent<Recorder>(*journal_, "new");
    }

private:
    // Not owned: the journal has to outlive the component.
    Journal* journal_;
    bool spawned_ = false;
};

TEST_F(ObjectTest, AComponentCreatedDuringAFrameIsFirstUpdatedInTheNextOne) {
    scene.CreateObject("spawner")->AddComponent<Spawner>(journal);
    // The child appears in the middle of the Update pass. It wakes at once, but Start and the
    // per-frame hooks, LateUpdate of this same frame included, wait for the next frame.
    Frames(1);
    EXPECT_EQ(Filter(journal, "new"), (std::vector<std::string>{"new.Awake", "new.OnEnable"}));
    // Two frames of 1/60 s add up to 0.033 s, enough for the one fixed step of 0.02 s expected
    // below.
    Frames(1);
    EXPECT_EQ(Filter(journal, "new"),
              (std::vector<std::string>{"new.Awake", "new.OnEnable", "new.Start", "new.FixedUpdate",
                                        "new.Update", "new.LateUpdate"}));
}

TEST_F(ObjectTest, ComponentsUnderAnInactiveParentWaitForActivationToWake) {
    GameObject* parent = scene.CreateObject("parent");
    // The parent has to be off before the child gets its component; otherwise Awake would run as
    // soon as the component is added.
    parent->SetActive(false);
    GameObject* child = scene.CreateObject("child", parent);
    child->AddComponent<Recorder>(journal, "c");
    Frames(2);
    EXPECT_TRUE(journal.lines.empty());
    // The child's own flag is untouched by its parent; only the state that takes the parents into
    // account is off.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());

    // Awake and OnEnable run inside this call, with no frame in between. Start waits for a frame,
    // and none comes before the parent is switched off again.
    parent->SetActive(true);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_TRUE(journal.Has("c.OnDisable"));
    EXPECT_FALSE(journal.Has("c.Start"));
}

TEST_F(ObjectTest, ADisabledComponentGetsNoPerFrameHooks) {
    auto* r = scene.CreateObject("a")->AddComponent<Recorder>(journal, "a");
    // Awake and OnEnable already ran when the component was added, so disabling it adds OnDisable
    // alone. Start is still owed and comes in the first frame after it is enabled again.
    r->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    r->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(journal.Has("a.Start"));
    EXPECT_TRUE(journal.Has("a.Update"));
}

// Asks for its target's destruction from inside the Update pass. The target is held as a Ref,
// which reads null once the object is gone, where a raw pointer would be left dangling.
class Destroyer : public Component {
public:
    explicit Destroyer(GameObject* victim) : victim_(victim) {}

protected:
    void Update() override { Destroy(victim_.Get()); }

private:
    Ref<GameObject> victim_;
};

TEST_F(ObjectTest, DestructionDuringAFrameWaitsForItsEnd) {
    GameObject* victim = scene.CreateObject("victim");
    victim->AddComponent<Recorder>(journal, "v");
    Ref<GameObject> ref(victim);
    scene.CreateObject("killer")->AddComponent<Destroyer>(victim);
    Frames(1);
    // Both updates ran in that frame; the victim went at its end.
    EXPECT_TRUE(journal.Has("v.LateUpdate"));
    EXPECT_TRUE(journal.Has("v.OnDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(scene.ObjectCount(), 1);
}

// Overrides one hook only: the scene stops calling the others on it.
class UpdateOnly : public Component {
public:
    UpdateOnly(Journal& journal, std::string label)
        : journal_(&journal), label_(std::move(label)) {}

protected:
    void Update() override { journal_->Add(label_ + ".Update"); }

private:
    Journal* journal_;
    std::string label_;
};

// Overrides no hook, so it takes a place among the components of an object without adding a line
// to the journal.
class Plain : public Component {};

TEST_F(ObjectTest, PassesKeepTheirOrderAsComponentsWithoutTheHookDropOutAndOthersGo) {
    GameObject* o = scene.CreateObject("o");
    o->AddComponent<Plain>();
    o->AddComponent<Recorder>(journal, "a");
    o->AddComponent<Plain>();
    auto* u = o->AddComponent<UpdateOnly>(journal, "u");
    o->AddComponent<Plain>();
    auto* b = o->AddComponent<Recorder>(journal, "b");
    constexpr float kStep = 0.02f;  // one fixed step a frame
    // These frames get Start out of the way and give components without a hook the time to drop
    // out; the journal is then cleared so that one settled frame is compared.
    Frames(3, kStep);
    journal.lines.clear();
    Frames(1, kStep);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "u.Update",
                                        "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    // Leaving, joining and re-enabling after the passes were packed.
    Destroy(u);
    b->SetEnabled(false);
    o->AddComponent<Plain>();
    o->AddComponent<UpdateOnly>(journal, "c");
    // The new c gets its Start in this frame while b is disabled, which keeps both out of the
    // lines compared below.
    Frames(1, kStep);
    // Back on, b takes its old place and updates before c, though c joined while b was off. The
    // lists from Enabled behave differently: there a component that returns goes to the end.
    b->SetEnabled(true);
    journal.lines.clear();
    Frames(1, kStep);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                                        "c.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(ObjectTest, DestroyingAnObjectDisablesAndDestroysEveryComponentOfItsTree) {
    GameObject* root = scene.CreateObject("root");
    root->AddComponent<Recorder>(journal, "a");
    root->AddComponent<Recorder>(journal, "b");
    scene.CreateObject("child", root)->AddComponent<Recorder>(journal, "c");
    // Only the root is named here; the child has to go with it, so the hooks of c are expected
    // too.
    Destroy(root);
    Frames(1, 0.f);
    for (const char* label : {"a", "b", "c"}) {
        EXPECT_TRUE(journal.Has(std::string(label) + ".OnDisable")) << label;
        EXPECT_TRUE(journal.Has(std::string(label) + ".OnDestroy")) << label;
    }
}

TEST_F(ObjectTest, WeakReferencesReadNullOnlyOnceTheTargetIsGone) {
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", parent);
    auto* component = child->AddComponent<Recorder>(journal, "c");
    Ref<GameObject> childRef(child);
    Ref<Recorder> componentRef(component);
    Destroy(parent);
    // Until the frame ends, a marked object still counts as there, and so does its Ref. The
    // frame's end then clears the reference to the child and the one to the child's component,
    // though only the parent was destroyed.
    EXPECT_TRUE(childRef);
    EXPECT_TRUE(parent->IsDestroying());
    Frames(1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
}

TEST_F(ObjectTest, DestroyAfterADelayUsesScaledTime) {
    Ref<GameObject> o(scene.CreateObject("o"));
    Destroy(o.Get(), 1.f);
    Time::SetTimeScale(0.5f);
    Frames(90);  // 1.5 s of real time is 0.75 s of game time
    EXPECT_TRUE(o);
    // That makes 130 frames in all, 2.17 s of real time and 1.08 s of game time, just past the
    // delay of 1 s.
    Frames(40);
    EXPECT_FALSE(o);
    Time::SetTimeScale(1.f);
}

TEST_F(ObjectTest, DestroyingAComponentKeepsItsObject) {
    GameObject* o = scene.CreateObject("o");
    auto* r = o->AddComponent<Recorder>(journal, "r");
    Destroy(r);
    Frames(1);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(journal.Has("r.OnDestroy"));
    EXPECT_EQ(scene.ObjectCount(), 1);
}

TEST_F(ObjectTest, ReparentingKeepsOrResetsTheWorldPose) {
    GameObject* a = scene.CreateObject("a");
    a->GetTransform().SetPosition({10, 0, 0});
    a->GetTransform().SetEulerAngles({0, 90, 0});
    GameObject* b = scene.CreateObject("b");
    b->GetTransform().SetPosition({0, 0, 5});

    // Passing true keeps b where it stands in the world, so its local pose has to be worked out
    // anew against the moved and turned parent.
    b->SetParent(a, true);
    EXPECT_NEAR(glm::distance(b->GetTransform().Position(), Vec3(0, 0, 5)), 0.f, 1e-4f);
    GameObject* c = scene.CreateObject("c");
    c->GetTransform().SetLocalPosition({0, 0, 1});
    // Passing false keeps the local pose instead: (0, 0, 1) is turned to (1, 0, 0) by the parent
    // and then moved by 10 in x, which gives (11, 0, 0).
    c->SetParent(a, false);
    // +Z of a parent turned 90 degrees about Y points along +X.
    EXPECT_NEAR(glm::distance(c->GetTransform().Position(), Vec3(11, 0, 0)), 0.f, 1e-4f);
    // b joined the parent first, so c starts at index 1; moving c to 0 puts it ahead of b.
    EXPECT_EQ(c->SiblingIndex(), 1);
    c->SetSiblingIndex(0);
    EXPECT_EQ(a->Child(0), c);
    EXPECT_EQ(c->Path(), "a/c");
    EXPECT_EQ(scene.Find("a/b"), b);
}

TEST_F(ObjectTest, TransformRoundTripsPointsDirectionsAndAngles) {
    GameObject* o = scene.CreateObject("o");
    Transform& t = o->GetTransform();
    t.SetPosition({1, 2, 3});
    t.SetEulerAngles({30, 45, 10});
    t.SetLocalScale({2, 2, 2});
    const Vec3 p{0.5f, -1, 4};
    EXPECT_NEAR(glm::distance(t.InverseTransformPoint(t.TransformPoint(p)), p), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(t.InverseTransformDirection(t.TransformDirection(p)), p), 0.f, 1e-4f);
    const Vec3 e = t.EulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3f);
    EXPECT_NEAR(e.y, 45, 1e-3f);
    EXPECT_NEAR(e.z, 10, 1e-3f);
    // The target lies at (0, 0, -13) from the object, so forward is -Z and, with up still at +Y,
    // right turns to -X. Both are compared with unit vectors, so the scale of 2 must not lengthen
    // them.
    t.LookAt({1, 2, -10});
    EXPECT_NEAR(glm::distance(t.Forward(), Vec3(0, 0, -1)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(t.Right(), Vec3(-1, 0, 0)), 0.f, 1e-4f);
}

// The local matrix is written out for speed: it stays translation * rotation * scale.
TEST_F(ObjectTest, TheLocalMatrixIsTranslationTimesRotationTimesScale) {
    struct Pose {
        Vec3 position;
        Vec3 degrees;
        Vec3 scale;
    };
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, 2, 3}, {30, 45, 10}, {2, 2, 2}},
        {{-40.5f, 0.25f, 1e3f}, {-90, 180, 33}, {0.5f, 3, 1.25f}},
        {{7, -7, 0.1f}, {12, -170, 89}, {-1, 1, 1}},  // mirrored
    };
    // One transform serves all the poses in turn, so anything left over from the pose before would
    // show up as a wrong matrix.
    Transform& t = scene.CreateObject("o")->GetTransform();
    for (const Pose& pose : poses) {
        t.SetLocalPosition(pose.position);
        t.SetLocalEulerAngles(pose.degrees);
        t.SetLocalScale(pose.scale);
        const Mat4 expected = glm::translate(Mat4(1.f), pose.position) *
                              glm::mat4_cast(t.LocalRotation()) * glm::scale(Mat4(1.f), pose.scale);
        // The comparison is exact, with no tolerance, so the written-out matrix has to give the
        // same floats as the glm product. The expected side uses the transform's own rotation,
        // which keeps the conversion from degrees out of the comparison.
        EXPECT_EQ(t.LocalMatrix(), expected);
    }
}

// World poses are kept between changes: each change on the way to the root shows at once.
TEST_F(ObjectTest, AWorldPoseFollowsEveryChangeAboveItOnceAsked) {
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b", a);
    GameObject* c = scene.CreateObject("c", b);
    GameObject* d = scene.CreateObject("d");
    c->GetTransform().SetLocalPosition({1, 0, 0});
    // Asking after each change leaves a freshly kept pose on c, so the next change above it has
    // something to make stale.
    const auto at = [c] { return c->GetTransform().Position(); };
    EXPECT_EQ(at(), Vec3(1, 0, 0));
    a->GetTransform().SetPosition({0, 5, 0});
    EXPECT_EQ(at(), Vec3(1, 5, 0));
    // c's local x of 1 is stretched to 3 by its parent's scale, while the 5 in y still comes from
    // a.
    b->GetTransform().SetLocalScale({3, 1, 1});
    EXPECT_EQ(at(), Vec3(3, 5, 0));
    d->GetTransform().SetPosition({0, 0, -2});
    // Moving b away from a loses the 5 in y and takes on d's -2 in z. b's local scale goes along,
    // so x stays 3.
    b->SetParent(d, false);
    EXPECT_EQ(at(), Vec3(3, 0, -2));
    // A turn of 90 degrees about Y takes +X to -Z, so the offset of 3 becomes (0, 0, -3), and d's
    // own -2 makes it -5.
    d->GetTransform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_NEAR(glm::distance(at(), Vec3(0, 0, -5)), 0.f, 1e-5f);
}

// A kept pose is dropped for the whole subtree below a change, whichever poses were asked
// for in between: a child moved first and its grandparent after, a subtree moved under a
// parent that has moved, a grandchild asked before and after its grandparent turns.
TEST_F(ObjectTest, AChangeReachesEveryDescendantWhateverWasAskedInBetween) {
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b", a);
    GameObject* c = scene.CreateObject("c", b);
    GameObject* e = scene.CreateObject("e");
    GameObject* f = scene.CreateObject("f", e);
    c->GetTransform().SetLocalPosition({0, 0, 1});
    f->GetTransform().SetLocalPosition({2, 0, 0});
    Transform& grandchild = c->GetTransform();
    EXPECT_EQ(grandchild.Position(), Vec3(0, 0, 1));
    // The stamp stays the same while nothing changes and has to be larger after a change, so
    // comparing two stamps tells whether the pose may have changed.
    const std::uint64_t still = grandchild.WorldStamp();
    EXPECT_EQ(grandchild.WorldStamp(), still);

    b->GetTransform().SetLocalPosition({0, 1, 0});  // stale below b, c not asked again
    a->GetTransform().SetPosition({5, 0, 0});       // must still reach c
    // The 5 comes from a, the 1 in y from b and the 1 in z from c itself.
    EXPECT_EQ(grandchild.Position(), Vec3(5, 1, 1));
    EXPECT_GT(grandchild.WorldStamp(), still);

    // The turn carries c's offset of 1 from z over to x: 5 + 1 = 6, and z goes back to 0.
    a->GetTransform().SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(glm::distance(grandchild.Position(), Vec3(6, 1, 0)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::distance(grandchild.Forward(), Vec3(1, 0, 0)), 0.f, 1e-5f);

    // Asking here leaves a kept pose on f, which the move of e on the next line has to make stale
    // before b goes under f.
    EXPECT_EQ(f->GetTransform().Position(), Vec3(2, 0, 0));
    e->GetTransform().SetPosition({0, 0, -3});
    b->SetParent(f, false);  // b's local pose now under f, at (2, 0, -3)
    EXPECT_EQ(grandchild.Position(), Vec3(2, 1, -2));
    // Everything below e is scaled about e's origin: the offsets of f, b and c add up to (2, 1,
    // 1), doubled to (4, 2, 2), and e's z of -3 gives (4, 2, -1).
    e->GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(grandchild.Position(), Vec3(4, 2, -1));
    EXPECT_EQ(grandchild.LossyScale(), Vec3(2, 2, 2));
    EXPECT_EQ(a->GetTransform().Position(), Vec3(5, 0, 0));  // left behind unmoved
}

TEST_F(ObjectTest, FindsComponentsOnSelfParentsAndChildrenInactiveIncludedOnRequest) {
    GameObject* root = scene.CreateObject("root");
    GameObject* mid = scene.CreateObject("mid", root);
    GameObject* leaf = scene.CreateObject("leaf", mid);
    auto* top = root->AddComponent<Recorder>(journal, "top");
    auto* bottom = leaf->AddComponent<Recorder>(journal, "bottom");
    // The search begins at the object itself, so leaf finds its own component before the one on
    // root.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), bottom);
    EXPECT_EQ(mid->GetComponentInParent<Recorder>(), top);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), bottom);
    // Switching mid off makes leaf inactive as well, so only the component on root is found unless
    // inactive objects are asked for.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(true), bottom);
}

TEST_F(ObjectTest, SceneListsComponentsOfATypeInHierarchyOrder) {
    GameObject* second = scene.CreateObject("second");
    GameObject* first = scene.CreateObject("first");
    // Puts the object made last at the front, so that hierarchy order and creation order differ.
    first->SetSiblingIndex(0);
    auto* a = second->AddComponent<Recorder>(journal, "a");
    auto* b = scene.CreateObject("child", first)->AddComponent<Recorder>(journal, "b");
    auto* c = first->AddComponent<Recorder>(journal, "c");
    // Objects are walked from parent to child, each one's own components first: c on first, b on
    // its child, then a on second, though a was added before the others.
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{c, b, a}));
}

// A component systems iterate: it lists itself, and so does every copy of it.
class Listed : public Component {
public:
    Listed() { ListAs<Listed>(); }
};

TEST_F(ObjectTest, ListedComponentsFollowEnablingActivationCloningAndDestruction) {
    GameObject* parent = scene.CreateObject("parent");
    auto* a = parent->AddComponent<Listed>();
    auto* b = scene.CreateObject("child", parent)->AddComponent<Listed>();
    auto* c = scene.CreateObject("other")->AddComponent<Listed>();
    // The list holds components that are enabled on active objects, in the order they became so,
    // which up to here is the order of creation.
    EXPECT_EQ(scene.Enabled<Listed>(), (std::vector<Listed*>{a, b, c}));

    a->SetEnabled(false);
    EXPECT_EQ(scene.Enabled<Listed>(), (std::vector<Listed*>{b, c}));
    a->SetEnabled(true);  // back at the end: the order of enabling
    EXPECT_EQ(scene.Enabled<Listed>(), (std::vector<Listed*>{b, c, a}));

    parent->SetActive(false);
    EXPECT_EQ(scene.Enabled<Listed>(), (std::vector<Listed*>{c}));
    a->SetEnabled(false);
    parent->SetActive(true);  // a stays out: it is disabled itself
    // b left the list with its parent and returns behind c, since coming back counts as being
    // enabled anew.
    EXPECT_EQ(scene.Enabled<Listed>(), (std::vector<Listed*>{c, b}));

    // The copy of a is disabled like the original, so cloning adds only the copied child's
    // component. Enabling the copied a afterwards makes the fourth entry.
    GameObject* copy = scene.Instantiate(*parent);
    auto* copiedChild = copy->Find("child")->GetComponent<Listed>();
    EXPECT_EQ(scene.Enabled<Listed>(), (std::vector<Listed*>{c, b, copiedChild}));
    copy->GetComponent<Listed>()->SetEnabled(true);
    EXPECT_EQ(scene.Enabled<Listed>().size(), 4u);

    Destroy(copy);
    scene.Destroy(c);
    EXPECT_EQ(scene.Enabled<Listed>().size(), 4u);  // until the end of the frame
    // The end of this frame takes three of the four entries, two with the copy and c on its own.
    // That leaves b, as a is still disabled.
    Frames(1);
    EXPECT_EQ(scene.Enabled<Listed>(), (std::vector<Listed*>{b}));
    EXPECT_TRUE(scene.Enabled<Recorder>().empty());  // a type that never listed itself
}

// Tells copied data from hooks run on the copy: value changes only when a test sets it, while
// awakes also grows by one with each Awake.
class Counter : public Component {
public:
    int value = 0;
    int awakes = 0;

protected:
    void Awake() override { ++awakes; }
};

TEST_F(ObjectTest, InstantiateClonesTheTreeAndWakesTheCopy) {
    GameObject* original = scene.CreateObject("bot");
    original->SetTag("Nextbot");
    original->SetLayer(19);
    original->AddComponent<Counter>()->value = 7;
    GameObject* head = scene.CreateObject("head", original);
    head->GetTransform().SetLocalPosition({0, 2, 0});
    head->SetActive(false);

    // The position and the identity rotation, written with w first, go to the root of the copy.
    // The head keeps its local (0, 2, 0) and so lands at (5, 2, 0).
    GameObject* copy = scene.Instantiate(*original, nullptr, {5, 0, 0}, Quat(1, 0, 0, 0));
    EXPECT_EQ(copy->Tag(), "Nextbot");
    EXPECT_EQ(copy->Layer(), 19);
    EXPECT_EQ(copy->GetComponent<Counter>()->value, 7);
    EXPECT_EQ(original->GetComponent<Counter>()->awakes, 1);
    EXPECT_EQ(copy->GetComponent<Counter>()->awakes, 2);  // the copied count, plus its own wake
    GameObject* copiedHead = copy->Find("head");
    ASSERT_NE(copiedHead, nullptr);
    EXPECT_FALSE(copiedHead->ActiveSelf());
    EXPECT_NEAR(glm::distance(copiedHead->GetTransform().Position(), Vec3(5, 2, 0)), 0.f, 1e-5f);
}

TEST_F(ObjectTest, UnloadingKeepsOnlyObjectsMarkedToSurvive) {
    GameObject* kept = scene.CreateObject("kept");
    scene.CreateObject("level");
    scene.DontDestroyOnLoad(kept);
    scene.UnloadObjects();
    Frames(1);
    // An assertion that ends the test here, because the next line indexes the first root.
    ASSERT_EQ(scene.Roots().size(), 1u);
    EXPECT_EQ(scene.Roots()[0], kept);
}

class Manager : public Singleton<Manager> {};

TEST_F(ObjectTest, SingletonRegistersAtCreationAndIsFoundAgainAfterLoss) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    GameObject* first = scene.CreateObject("first");
    Manager* a = first->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), a);
    // The second manager takes over Instance but does not end the first, which is why a can be
    // found again once b is gone.
    Manager* b = scene.CreateObject("second")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), b);  // the latest made registers itself
    Destroy(b);
    Frames(1);
    EXPECT_EQ(Manager::Instance(), a);  // no live instance: searched for and found
    Destroy(first);
    Frames(1);
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(ObjectTest, FixedStepsFollowScaledTimeAtFiftyHertz) {
    scene.CreateObject("a")->AddComponent<Recorder>(journal, "a");
    Frames(60);  // one second
    // One second in steps of 0.02 s gives 50 steps over 60 frames, so some frames run no fixed
    // step at all.
    EXPECT_EQ(Filter(journal, "a.FixedUpdate").size(), 50u);
    journal.lines.clear();
    // At scale 0 no game time passes and no fixed step comes due, but Update still runs once in
    // each of the 10 frames.
    Time::SetTimeScale(0.f);
    Frames(10);
    EXPECT_TRUE(Filter(journal, "a.FixedUpdate").empty());
    EXPECT_EQ(Filter(journal, "a.Update").size(), 10u);
    Time::SetTimeScale(1.f);
}

}  // namespace
