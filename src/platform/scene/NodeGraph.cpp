/*
 * Looks up ports by name and joins nodes, recording each connection at both of its ends.
 */
#include "platform/scene/NodeGraph.h"

#include "platform/core/Error.h"

#include <algorithm>

namespace veldrane {
namespace {

// Serves const and mutable lists alike: Port gets a const port, Connect one it can change.
template <class Ports>
auto& PortNamed(Ports& ports, std::string_view name) {
    const auto port = std::ranges::find(ports, name, &NodePort::name);
    if (port == ports.end()) Fail("the node has no port \"{}\"", name);
    return *port;
}

}  // namespace

const NodePort& Node::Port(std::string_view name) const { return PortNamed(mPorts, name); }

void NodeGraph::Connect(Node& from, std::string_view output, Node& to, std::string_view input) {
    NodePort& start = PortNamed(from.mPorts, output);
    NodePort& end = PortNamed(to.mPorts, input);
    if (from.mGraph != this || to.mGraph != this) Fail("only nodes of one graph can be connected");
    if (start.direction != PortDirection::Output || end.direction != PortDirection::Input) {
        Fail("\"{}\" to \"{}\" does not lead from an output to an input", output, input);
    }
    // Reached only after every check, so a refused connection changes neither port. Joining the
    // same ports twice lists each node twice.
    start.connections.push_back(&to);
    end.connections.push_back(&from);
}

}  // namespace veldrane
