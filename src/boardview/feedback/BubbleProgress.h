// The round star bar of the play screen: maps the score to the level's three stars and tells the scripts of each.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace veldrane {

class ProgressBar;
class Widget;
struct ComboPopScore;

class BubbleProgress final : public Behaviour {
public:
    static void Describe(Type<BubbleProgress>& type);
    // The explosion of a star that reaches its mark.
    static GameObject* Create(GameObject* parent);

    // Takes the level's thresholds, ascending. An empty list leaves the bar as it was.
    void Init(std::span<const int> arrayScores);
    // Writes the record's `star` and raises "VELDRANE_GAINSTAR" for every threshold reached so far. Scripts run
    // meanwhile and may load a level, so the caller must keep the record alive.
    void SetProgress(ComboPopScore& popScore);
    // The number of the highest of a level's thresholds (three at most) that a score reaches, 0 when it reaches none.
    static int StarsAt(std::span<const int> arrayScores, int64_t score);

    void OnDisable() override { StopStars(); }

private:
    struct Star {
        int score = 0;
        // Its place on the bar, and the star that flies there. A burst that is switched on has been shown.
        Ref<Widget> mark;
        Ref<Widget> burst;
        Tween flight;
    };

    // Does nothing for a star that has been shown.
    static void AnimationStar(Star& star, int index);
    void StopStars();

    Ref<ProgressBar> kPROGRESS;
    // The parents of the three bursts and of the three marks, each named "STAR-1" to "STAR-3".
    Ref<GameObject> kStarBoard;
    Ref<GameObject> kGAINSTAR;
    // One to three.
    std::vector<Star> mStars{3};
};

}  // namespace veldrane
