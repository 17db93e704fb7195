// Nodes joined through named ports, for logic that is authored as data. A graph owns its nodes.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veldrane {

class Node;
class NodeGraph;

enum class PortDirection { Input, Output };

struct NodePort {
    std::string name;
    PortDirection direction = PortDirection::Input;
    // The nodes at the other ends, in the order they were connected.
    std::vector<Node*> connections;

    bool IsConnected() const { return !connections.empty(); }
};

class Node {
public:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node() = default;

    // Only once the node is in a graph.
    NodeGraph& Graph() const { return *mGraph; }
    std::span<const NodePort> Ports() const { return mPorts; }
    // Throws when there is no such port.
    const NodePort& Port(std::string_view name) const;

protected:
    Node() = default;
    // For constructors.
    void AddPort(std::string name, PortDirection direction) { mPorts.push_back({std::move(name), direction, {}}); }

private:
    friend class NodeGraph;

    NodeGraph* mGraph = nullptr;
    std::vector<NodePort> mPorts;
};

class NodeGraph {
public:
    NodeGraph() = default;
    NodeGraph(const NodeGraph&) = delete;
    NodeGraph& operator=(const NodeGraph&) = delete;
    virtual ~NodeGraph() = default;

    template <class T, class... Args>
    T& Add(Args&&... args) {
        Node& node = *mNodes.emplace_back(std::make_unique<T>(std::forward<Args>(args)...));
        node.mGraph = this;
        return static_cast<T&>(node);
    }
    // In the order they were added.
    std::span<const std::unique_ptr<Node>> Nodes() const { return mNodes; }

    // Throws unless it leads from an output to an input, both of this graph's nodes.
    void Connect(Node& from, std::string_view output, Node& to, std::string_view input);

private:
    std::vector<std::unique_ptr<Node>> mNodes;
};

}  // namespace veldrane
