// Dialogues as a graph of nodes, for stories that are authored as data. The client itself starts none.
#pragma once

#include "platform/core/Maths.h"
#include "platform/scene/NodeGraph.h"

namespace veldrane::Storyteller {

enum class ActionTrigger { None };
enum class EndCondition { None };
enum class FingerTrigger { None };

// One dialogue.
struct Storyteller {
    std::string mTitle;
    std::vector<std::string> sentences;
};

// A step of the story, with the ports "mInput" and "mOutput". A node of another kind on an output is passed over.
class BaseTrigger : public Node {
public:
    virtual void Trigger() = 0;
    virtual void EndTrigger() = 0;
    // Goes on to what follows.
    virtual void WayToOutputPort() = 0;

protected:
    BaseTrigger();
};

// Where a story starts. It has the port "mOutput".
class DialogueOpen final : public Node {
public:
    DialogueOpen();
    void TriggerOpen();
};

// Where a story ends. It has the port "mInput".
class DialogueClose final : public Node {
public:
    DialogueClose();
};

// How a dialogue is staged. It has the port "mOutput".
class IllustrateNode final : public Node {
public:
    IllustrateNode();

    float mPosY = 0;
    Vec2 mMapPosition{0};
    bool mMapIsOffset = false;
    bool mMapMoveAtOnce = false;
    bool mIsPopupType = false;
    bool mIsCircleMask = false;
    bool mIsFingerMask = false;
    FingerTrigger mGotoTrigger = FingerTrigger::None;
};

// Shows a dialogue. It also has the ports "mIllustrateInput" and "mCloseOutput".
class DialogueTrigger final : public BaseTrigger {
public:
    DialogueTrigger();

    // Becomes the graph's current dialogue.
    void Trigger() override;
    void EndTrigger() override {}
    // A connection on "mCloseOutput" ends the story instead.
    void WayToOutputPort() override;
    // What is connected to "mIllustrateInput"; null when that is nothing, or a node of another kind.
    const IllustrateNode* Illustration() const;

    Storyteller mDialogue;
    ActionTrigger mActionTrigger = ActionTrigger::None;
    EndCondition mEndCondition = EndCondition::None;
    bool mIsEndDialogClose = false;
};

class DialogueGraph final : public NodeGraph {
public:
    // Whether any of its inputs is.
    static bool IsConnected(const Node& node);
    // Opens the first DialogueOpen that nothing leads to.
    void Restart();

    // The one that was triggered last.
    DialogueTrigger* mCurrent = nullptr;
};

}  // namespace veldrane::Storyteller
