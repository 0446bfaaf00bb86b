// The fighters' animator controller as the game drives it: its parameters and states, the
// sequences of triggers the game sets, the release event of a throw, and six different dances.
#include "game/fighters/fighter_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/fighters/bot_fighter_look.h"
#include "game/fighters/fighter_skeleton.h"
#include "game/fighters/player_fighter_look.h"
#include "game/skins/skin_catalogue.h"
#include "platform/animation/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "tests/game/support/look_stage.h"

using namespace Platform;
using namespace Game;

namespace {

// Every animation event the root's components receive, with the game time it came at.
class EventLog : public Component {
public:
    struct Entry {
        std::string name;
        double time;
    };
    std::vector<Entry> entries;
    // Copies the name into a string of its own, because a string_view does not keep its text alive
    // once the call has returned. The time is read here, inside the call, so each entry carries
    // the game time of the frame that delivered it.
    void OnAnimationEvent(std::string_view name) override {
        entries.push_back({std::string(name), Time::GameTime()});
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const Entry& e : entries) n += e.name == name;
        return n;
    }
};

class FighterAnimationTest : public Testing::LookStage {
protected:
    PlayerFighterLook Fighter(int skin = 0) {
        return BuildPlayerFighterLook(*Root("Fighter", {0, 0, 3}), SkinLooks()[static_cast<size_t>(skin)]);
    }
};

TEST_F(FighterAnimationTest, TheControllerHasTheParametersAndStatesTheGameNames) {
    const auto controller = FighterAnimation::Controller();
    for (const char* trigger : {"Run", "Idle", "PickUp", "Throw", "GetHit", "Dancing"}) {
        const int p = controller->FindParameter(trigger);
        // Stops the test and does not just record a failure, since the index is used on the next
        // line. A negative one cast to size_t would become huge and read far outside the vector.
        ASSERT_GE(p, 0) << trigger;
        EXPECT_EQ(controller->Parameters()[static_cast<size_t>(p)].type, AnimatorParameterType::Trigger)
            << trigger;
    }
    const int dancingType = controller->FindParameter("DancingType");
    ASSERT_GE(dancingType, 0);
    EXPECT_EQ(controller->Parameters()[static_cast<size_t>(dancingType)].type, AnimatorParameterType::Int);
    const int running = controller->FindState("Running");
    ASSERT_GE(running, 0);
    EXPECT_EQ(controller->DefaultState(), running) << "fighters walk in running";
    for (std::string_view dance : FighterAnimation::kDances)
        EXPECT_GE(controller->FindState(dance), 0) << dance;
    // One controller for all: every rig shares it.
    EXPECT_EQ(Fighter(0).animator->Controller(), Fighter(5).animator->Controller());
}

// One step of a sequence: set these (a trigger, or "DancingType=n", or "Play:<state>"), wait, and
// expect this state.
struct Step {
    // An empty `set` only lets time pass, and an empty `expect` leaves the state unchecked. A step
    // of 0 seconds puts its setting in the same frame as that of the next step, which is how the
    // case with "Run" and "PickUp" sets both at once.
    std::string set;
    float seconds;
    std::string expect;
};

TEST_F(FighterAnimationTest, TheSequencesTheGameDrivesEndInTheRightStates) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"walk-in then idle", {{"", 0.3f, "Running"}, {"Idle", 0.5f, "Idle"}, {"", 3.0f, "Idle"}}},
        {"start of play", {{"Idle", 0.5f, "Idle"}, {"Run", 0.4f, "Running"}}},
        {"pick-up holds until the throw",
         {{"PickUp", 0.2f, "PickUp"},
          {"", 0.6f, "Hold"},
          {"", 3.0f, "Hold"},
          {"Throw", 0.2f, "Throw"},
          {"", 0.8f, "Idle"},
          {"Run", 0.3f, "Running"}}},
        {"a hit dazes until told to run",
         {{"GetHit", 0.2f, "GetHit"}, {"", 0.5f, "Dazed"}, {"", 2.0f, "Dazed"}, {"Run", 0.3f, "Running"}}},
        {"a hit during a pick-up",
         {{"PickUp", 0.1f, "PickUp"}, {"GetHit", 0.2f, "GetHit"}, {"", 2.0f, "Dazed"}}},
        {"a dance keeps going", {{"DancingType=3", 0, ""}, {"Dancing", 0.3f, "Disco"}, {"", 4.0f, "Disco"}}},
        {"another dance after a first",
         {{"DancingType=0", 0, ""},
          {"Dancing", 0.3f, "Cheer"},
          {"DancingType=5", 0, ""},
          {"Dancing", 0.3f, "Floss"}}},
        // Revival jumps into "Running" and the run cycle sets "Run" at once: that "Run" must not wait and
        // cut the next pick-up short.
        {"revival then a pick-up",
         {{"Play:Running", 0, ""}, {"Run", 0.2f, "Running"}, {"PickUp", 0.25f, "PickUp"}}},
        // Grabbed while already picking up: the second "PickUp" must not wait and cut into the throw.
        {"grabbed during a pick-up",
         {{"PickUp", 0.1f, "PickUp"},
          {"PickUp", 0.2f, "PickUp"},
          {"Throw", 0.2f, "Throw"},
          {"", 0.8f, "Idle"}}},
        {"both set in one frame end in the later one", {{"Run", 0, ""}, {"PickUp", 0.3f, "PickUp"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new rig, so no trigger or state left by one sequence can leak into the
        // next. Within a case the steps build on each other.
        PlayerFighterLook look = Fighter();
        Animator& animator = *look.animator;
        for (const Step& step : c.steps) {
            // Finding the prefix at position 0 is a test for "starts with". The cuts match the
            // prefix lengths, 12 characters here and 5 for "Play:", so "DancingType=3" sets 3 and
            // "Play:Running" plays "Running".
            if (step.set.rfind("DancingType=", 0) == 0)
                animator.SetInteger("DancingType", std::stoi(step.set.substr(12)));
            else if (step.set.rfind("Play:", 0) == 0)
                animator.Play(step.set.substr(5));
            else if (!step.set.empty())
                animator.SetTrigger(step.set);
            Advance(step.seconds);
            if (!step.expect.empty()) {
                EXPECT_EQ(animator.CurrentStateName(), step.expect) << "after " << step.set;
            }
        }
        DestroyImmediate(look.root);
    }
    // A misspelt name is reported by a warning and does not fail a step by itself, so a sequence
    // could still land in the expected state. Looking through the log catches that.
    EXPECT_FALSE(log().Contains(LogLevel::Warning, "does not exist"));
}

TEST_F(FighterAnimationTest, ThrowEventReachesEveryComponentOfTheRootOncePerThrowAtTheRelease) {
    for (bool bot : {false, true}) {
        SCOPED_TRACE(bot ? "bot" : "player fighter");
        Node* root = Root(bot ? "Bot" : "Fighter", {0, 0, bot ? 12.0f : 3.0f});
        // Both branches of the conditional need one common type, so each look is reduced to the
        // FighterRig the two share. The animator is all that the rest of the test needs from it.
        const FighterRig rig = bot ? static_cast<FighterRig>(BuildBotFighterLook(*root, BotStyles()[0]))
                                   : static_cast<FighterRig>(BuildPlayerFighterLook(*root, SkinLooks()[0]));
        // A player fighter carries two components that both take the event.
        auto* first = root->AddComponent<EventLog>();
        auto* second = root->AddComponent<EventLog>();
        // The second round shows that the event comes again on a later throw, and that the first
        // throw left no extra one behind.
        for (int throwNumber = 1; throwNumber <= 2; ++throwNumber) {
            rig.animator->SetTrigger("PickUp");
            // Long enough for the pick-up to finish and settle in "Hold", where the fighter stays
            // until "Throw" is set.
            Advance(1.2f);
            ASSERT_EQ(rig.animator->CurrentStateName(), "Hold");
            EXPECT_EQ(first->Count("ThrowEvent"), throwNumber - 1) << "nothing is released while aiming";
            rig.animator->SetTrigger("Throw");
            const double thrownAt = Time::GameTime();
            Advance(1.5f);
            ASSERT_EQ(first->Count("ThrowEvent"), throwNumber);
            ASSERT_EQ(second->Count("ThrowEvent"), throwNumber);
            const double release = first->entries.back().time - thrownAt;
            EXPECT_GE(release, FighterAnimation::kThrowReleaseTime - 1e-4);
            // Time moves in whole frames and the trigger is acted on only when the animator next
            // updates, so the event may come up to two and a half frames late. It may not come
            // early, apart from rounding.
            EXPECT_LE(release, FighterAnimation::kThrowReleaseTime + 2.5 * Testing::kFrame);
            // Exact equality is right here: both components receive the event in the same frame
            // and read the same game time.
            EXPECT_EQ(second->entries.back().time, first->entries.back().time);
            rig.animator->SetTrigger("Run");
            Advance(1.0f);
        }
    }
}

// The bones' turns sampled through a second and a half of a dance.
std::vector<Quaternion> DanceSamples(const PlayerFighterLook& look,
                                     const std::function<void(float)>& advance) {
    std::vector<Quaternion> samples;
    // Ten samples 0.15 s apart cover 1.5 s. Each adds one rotation per bone in a fixed order, so
    // the same index means the same bone at the same moment in every dance, which the comparison
    // by index relies on.
    for (int i = 0; i < 10; ++i) {
        advance(0.15f);
        for (int b = 0; b < FighterSkeleton::BoneCount; ++b) {
            const std::string path(FighterSkeleton::Path(static_cast<FighterSkeleton::Bone>(b)));
            // The local rotation is the bone's turn against its parent. A turn of the hips
            // therefore does not show up again in every bone above them.
            samples.push_back(look.root->Find(path)->LocalRotation());
        }
    }
    return samples;
}

float DegreesBetween(const Quaternion& a, const Quaternion& b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, hence the
    // doubling: 0.5 gives acos = 60 degrees and a result of 120. The absolute value is needed
    // because q and -q are the same turn. The cap at 1 keeps a rounding excess such as 1.0000001
    // from making acos return NaN.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST_F(FighterAnimationTest, TheSixDancesAreSixDifferentMovements) {
    std::vector<std::vector<Quaternion>> dances;
    for (int type = 0; type < 6; ++type) {
        PlayerFighterLook look = Fighter(type);
        look.animator->SetInteger("DancingType", type);
        look.animator->SetTrigger("Dancing");
        // Lets the animator reach the dance before sampling starts, so the walk-in run that every
        // rig begins with does not make the samples look alike.
        Advance(0.5f);
        ASSERT_EQ(look.animator->CurrentStateName(), FighterAnimation::kDances[static_cast<size_t>(type)]);
        dances.push_back(DanceSamples(look, [this](float s) { Advance(s); }));
        DestroyImmediate(look.root);
    }
    for (size_t a = 0; a < dances.size(); ++a) {
        // Starting after `a` compares each pair once and no dance with itself: 15 pairs for the
        // six.
        for (size_t b = a + 1; b < dances.size(); ++b) {
            float total = 0;
            for (size_t i = 0; i < dances[a].size(); ++i) total += DegreesBetween(dances[a][i], dances[b][i]);
            // The average runs over every bone and every sample, so two dances need to differ
            // across much of the body. Among 20 bones, a single one that is 100 degrees off would
            // give a mean of only 5 and fail the limit.
            const float mean = total / static_cast<float>(dances[a].size());
            EXPECT_GT(mean, 12.0f) << "dances " << a << " and " << b << " move alike";
        }
    }
}

}  // namespace
