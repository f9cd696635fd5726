#pragma once
// What a kitchen tip must find when it opens: the moment its trigger names (said again here
// from the kitchen as a player sees it, not from the trigger code), the objects it speaks of
// present in the kitchen, and each arrow it shows pointing at the object, the seat or the
// panel its step names.

#include <string>
#include <vector>

class CSceneGame;
class CSubSceneTutorial;

// Where an arrow of the overlay points once it has swung to its second place: the point its
// head reaches, in screen pixels, and the way it points.
struct ArrowPoint {
    float x = 0, y = 0;
    float dx = 0, dy = 0;  // of length 1
};
ArrowPoint ArrowHead(CSubSceneTutorial& tip, int arrow);

// A place on the screen that an arrow may point at.
struct Area {
    std::string name;
    float x = 0, y = 0, w = 0, h = 0;
    // The point lies on it, or a few pixels beside it.
    bool Holds(float px, float py) const;
};

// Each arrow the tip shows points at the area of its number, and no other arrow shows.
std::string ArrowsFault(CSubSceneTutorial& tip, const std::vector<Area>& targets);

// The fault of the tip that has just opened for `step`, or empty.
std::string TipFault(CSceneGame& game, CSubSceneTutorial& tip, int step);
// Only what the tip lights and where its arrows point.
std::string LookFault(CSceneGame& game, CSubSceneTutorial& tip, int step);

// The seats a step's seat arrows must stand around: the seats that hold a ready customer
// whose order asks for the cherry (steps 22, 23) or the lighting spell (step 26), the cake
// deciding first.
std::vector<int> SeatsForArrows(CSceneGame& game, int step);
