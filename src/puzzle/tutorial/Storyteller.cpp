/*
 * Walks a dialogue graph by triggering the nodes behind an output port. Restart finds the opening
 * node, whose output triggers the dialogues after it; a triggered dialogue makes itself the
 * graph's mCurrent, and WayToOutputPort on that one moves the story on.
 */
#include "puzzle/tutorial/Storyteller.h"

namespace veldrane::Storyteller {
namespace {

// If several dialogues hang on one port, each is triggered in turn and the last remains current.
void TriggerAll(const NodePort& port) {
    for (Node* node : port.connections) {
        if (auto* trigger = dynamic_cast<BaseTrigger*>(node)) trigger->Trigger();
    }
}

}  // namespace

BaseTrigger::BaseTrigger() {
    AddPort("mInput", PortDirection::Input);
    AddPort("mOutput", PortDirection::Output);
}

DialogueOpen::DialogueOpen() { AddPort("mOutput", PortDirection::Output); }

void DialogueOpen::TriggerOpen() { TriggerAll(Port("mOutput")); }

DialogueClose::DialogueClose() { AddPort("mInput", PortDirection::Input); }

IllustrateNode::IllustrateNode() { AddPort("mOutput", PortDirection::Output); }

DialogueTrigger::DialogueTrigger() {
    AddPort("mIllustrateInput", PortDirection::Input);
    AddPort("mCloseOutput", PortDirection::Output);
}

void DialogueTrigger::Trigger() {
    // In a graph of another kind this does nothing.
    if (auto* graph = dynamic_cast<DialogueGraph*>(&Graph())) graph->mCurrent = this;
}

void DialogueTrigger::WayToOutputPort() {
    // With a connection on the closing port nothing is triggered, and mCurrent stays as it was.
    if (!Port("mCloseOutput").IsConnected()) TriggerAll(Port("mOutput"));
}

const IllustrateNode* DialogueTrigger::Illustration() const {
    const NodePort& port = Port("mIllustrateInput");
    // Only the first connection counts.
    return port.IsConnected() ? dynamic_cast<const IllustrateNode*>(port.connections.front()) : nullptr;
}

bool DialogueGraph::IsConnected(const Node& node) {
    return std::ranges::any_of(node.Ports(), [](const NodePort& port) {
        return port.direction == PortDirection::Input && port.IsConnected();
    });
}

void DialogueGraph::Restart() {
    for (const std::unique_ptr<Node>& node : Nodes()) {
        auto* open = dynamic_cast<DialogueOpen*>(node.get());
        if (open && !IsConnected(*open)) return open->TriggerOpen();
    }
}

}  // namespace veldrane::Storyteller
