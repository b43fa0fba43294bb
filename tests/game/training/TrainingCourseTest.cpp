// The first flight's lessons follow what the pilot does: each ends when it is done, in any
// order, a later lesson counts for the flying it takes, and between drones the prompt asks for
// the next launch.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "game/training/TrainingCourse.h"

namespace game::testing {
namespace {

// A flight from the launch height of 8 m on a heading held, through these heights.
void Fly(TrainingCourse& course, const std::vector<float>& heights, float heading = 0.0f) {
    // The launch and the heights share one heading, so a case built on this adds no turning by
    // itself.
    course.Launched(8.0f, heading);
    for (float height : heights) {
        course.Flew(height, heading);
    }
}

// The lesson and the prompt are stated apart because they part ways when a drone is lost: the
// lesson stays while the prompt asks for a relaunch.
struct Case {
    const char* what;
    std::function<void(TrainingCourse&)> play;
    TrainingStep step;
    const char* prompt;
};

TEST(TrainingCourse, TeachesTheStepAfterTheLastOneThePilotHasShown) {
    const Case cases[] = {
        {"nothing done yet", [](TrainingCourse&) {}, TrainingStep::Launch, "TrainingLaunch"},
        {"launched", [](TrainingCourse& c) { c.Launched(8.0f, 0.0f); }, TrainingStep::Climb,
         "TrainingClimb"},
        {"climbed without coming down",
         [](TrainingCourse& c) {
             // Rises 8 m from the launch height but comes down by only 1 m from the peak, so the
             // lesson is not finished.
             Fly(c, {10.0f, 14.0f, 16.0f, 15.0f});
         },
         TrainingStep::Climb, "TrainingClimb"},
        {"climbed and came down",
         [](TrainingCourse& c) {
             // The same peak of 16 m, but now the flight ends 4.1 m below it, which completes the
             // climb.
             Fly(c, {10.0f, 14.0f, 16.0f, 13.0f, 11.9f});
         },
         TrainingStep::Turn, "TrainingTurn"},
        {"a first dip is not a climb: the climb counts from the lowest point",
         [](TrainingCourse& c) {
             // The lowest point is 4 m, so the rise to 9 m is 5 m and not the 1 m it would be from
             // the launch; with 2 m down again it is still no climb.
             Fly(c, {6.0f, 4.0f, 9.0f, 7.0f});
         },
         TrainingStep::Climb, "TrainingClimb"},
        {"climbed, came down and swung round",
         [](TrainingCourse& c) {
             Fly(c, {14.0f, 16.0f, 11.0f});
             // Eleven samples; the first repeats the heading already held, and the other ten add
             // 10 degrees each, 100 in all.
             for (float heading = 0.0f; heading <= 100.0f; heading += 10.0f) {
                 c.Flew(11.0f, heading);
             }
         },
         TrainingStep::Gate, "TrainingGate"},
        {"turning left and right adds up",
         [](TrainingCourse& c) {
             Fly(c, {14.0f, 16.0f, 11.0f});
             // From 0 the changes are 30, 20, 40, 40 and 20 degrees, 150 in all, although the
             // heading ends only 50 from where it began.
             for (float heading : {-30.0f, -50.0f, -10.0f, 30.0f, 50.0f}) {
                 c.Flew(11.0f, heading);
             }
         },
         TrainingStep::Gate, "TrainingGate"},
        {"a turn across south is the short way round, not nearly a full circle",
         [](TrainingCourse& c) {
             Fly(c, {14.0f, 16.0f, 11.0f}, 170.0f);
             // From 170 to -170 is 20 degrees the short way; a plain subtraction would give 340
             // and end the lesson.
             c.Flew(11.0f, 170.0f);
             c.Flew(11.0f, -170.0f);
         },
         TrainingStep::Turn, "TrainingTurn"},
        {"through a gate on the first flight",
         [](TrainingCourse& c) {
             c.Launched(8.0f, 0.0f);
             // Neither a climb nor a turn was flown, yet the course moves past both.
             c.GatePassed();
         },
         TrainingStep::StandingTarget, "TrainingStandingTarget"},
        {"a standing target hit first skips every flying lesson",
         [](TrainingCourse& c) {
             c.Launched(8.0f, 0.0f);
             // The drone is lost before its hit is reported, so a hit must count with no drone
             // flying. The lesson moves on while the prompt asks for a launch.
             c.DroneLost();
             c.TargetHit(false);
         },
         TrainingStep::MovingTarget, "TrainingRelaunch"},
        {"a moving target hit first ends the course",
         [](TrainingCourse& c) {
             c.Launched(8.0f, 0.0f);
             c.DroneLost();
             c.TargetHit(true);
         },
         TrainingStep::Done, "TrainingDone"},
        {"a lost drone asks for the next launch, with the lesson kept",
         [](TrainingCourse& c) {
             Fly(c, {14.0f, 16.0f, 11.0f});
             c.DroneLost();
         },
         TrainingStep::Turn, "TrainingRelaunch"},
        {"the next drone takes the lesson up again",
         [](TrainingCourse& c) {
             Fly(c, {14.0f, 16.0f, 11.0f});
             c.DroneLost();
             c.Launched(8.0f, 0.0f);
         },
         TrainingStep::Turn, "TrainingTurn"},
        {"a climb is one flight's: half of it on each of two drones is none",
         [](TrainingCourse& c) {
             // 15 m is 7 m above the launch, and the drop to 4 m comes on the second drone.
             // Carried over, the two would make a climb.
             Fly(c, {15.0f});
             c.DroneLost();
             c.Launched(8.0f, 0.0f);
             c.Flew(4.0f, 0.0f);
         },
         TrainingStep::Climb, "TrainingClimb"},
        {"no drone flying: heights and headings change nothing",
         [](TrainingCourse& c) {
             c.Launched(8.0f, 0.0f);
             c.DroneLost();
             // With a drone flying, 30 m and then 10 m would be a climb and the headings a half
             // turn.
             c.Flew(30.0f, 90.0f);
             c.Flew(10.0f, 180.0f);
         },
         TrainingStep::Climb, "TrainingRelaunch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrainingCourse course;
        c.play(course);
        EXPECT_EQ(course.Current(), c.step) << "taught: " << engine::EnumToString(course.Current());
        EXPECT_EQ(std::string(course.PromptKey()), c.prompt);
    }
}

TEST(TrainingCourse, StepsShownOutOfOrderStayShownAndAreNotTaughtAgain) {
    TrainingCourse course;
    course.Launched(8.0f, 0.0f);
    // The height stays at 8 m while the heading changes by 40, 40 and 20 degrees, so the turn is
    // shown and the climb is not.
    for (float heading : {40.0f, 80.0f, 100.0f}) {
        course.Flew(8.0f, heading);
    }
    EXPECT_TRUE(course.IsShown(TrainingStep::Turn)) << "a turn before the climb still counts";
    EXPECT_EQ(course.Current(), TrainingStep::Climb);
    // Up 7 m from the launch height and down 5 m, on the heading where the loop above ended.
    for (float height : {12.0f, 15.0f, 10.0f}) {
        course.Flew(height, 100.0f);
    }
    EXPECT_EQ(course.Current(), TrainingStep::Gate) << "the turn is not asked for again";
}

}  // namespace
}  // namespace game::testing
