// The commands that the developer's debug tool can give the game: read static properties, list, fetch, store and
// delete files under the data folder, and reload the config tables. Replies go back as frames of the debug client.
// Main thread only.
#pragma once

#include "tools/debug/ClientTcpStream.h"

#include <functional>
#include <map>

namespace veldrane::GM_TOOL {

// One command: string keys and values, and the frame's data part.
struct EventInfo {
    // Throws when the frame's text is not a JSON object. Values that are not strings are kept as their JSON text.
    static EventInfo FromMessage(const TcpMessage& message);

    // None for a missing key.
    const std::string* operator[](std::string_view key) const;

    std::map<std::string, std::string, std::less<>> data;
    std::optional<std::string> m_byData;
};

class GMTcpEvents {
public:
    using Handler = void (*)(const EventInfo& info);
    // Gives a static property's value as text, or none for null. May throw when it cannot be read.
    using PropertyReader = std::function<std::optional<std::string>()>;

    static GMTcpEvents& Instance();

    // Dispatches on the value of "event". An error leaving a handler is logged and sends nothing.
    void Execute(const EventInfo& info);

    // Names are a type's full name, a point and the property's: "Gmx.Application.targetFrameRate". Those of the
    // engine's types begin with "Gmx.".
    static void RegisterStaticProperty(std::string name, PropertyReader reader);

    static void GM_handle_get_static_property(const EventInfo& info);
    static void GM_handle_data_file(const EventInfo& info);
    static void GM_handle_reload_mb(const EventInfo& info);
    static void GM_handle_perf_update(const EventInfo& info);

    // Replies in one frame, keys in the order they were set; dropped while no debug client exists.
    static void Send(const Json& reply, std::string_view data = {});

private:
    GMTcpEvents();

    std::map<std::string, Handler, std::less<>> m_handlers;
};

}  // namespace veldrane::GM_TOOL
