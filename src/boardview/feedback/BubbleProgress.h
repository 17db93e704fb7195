// The round star bar of the play screen: maps the score to the level's three stars and tells the scripts of each.
#pragma once

#include "platform/scene/Behaviour.h"

#include <array>
#include <vector>

namespace veldrane {

class ProgressBar;
class SpriteWidget;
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

    void OnCreate() override;
    void OnDisable() override;

private:
    Ref<ProgressBar> kPROGRESS;
    // The parents of the three bursts and of the three marks, each named "STAR-1" to "STAR-3".
    Ref<GameObject> kStarBoard;
    Ref<GameObject> kGAINSTAR;
};

}  // namespace veldrane
