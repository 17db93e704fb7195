// The Lua callbacks of the message layer, one table per object, keyed by command: (cmdType << 16) | cmd. The first
// name registered under a key keeps it. Main thread only; the functions are let go with the object.
#pragma once

#include "platform/luabridge/LuaReference.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace veldrane {

class qv_callback2 {
public:
    struct LuaFunc {
        LuaFunction m_ref;
        std::string m_name;
    };

    qv_callback2();
    qv_callback2(const qv_callback2&) = delete;
    ~qv_callback2() { Dispose(); }

    // The function at that index of the host's stack. Raises "qv_callback : bad callback function type" or "... name".
    void SetOnCallBack(int cmdType, int cmd, int index, std::string_view name);
    // Only when the name matches. The index is not read.
    void RemoveCallBack(int cmdType, int cmd, int index, std::string_view name);
    // With cmdType, cmd, param and the data as a string, nil when empty. A Lua error is logged.
    void InvokeCallBack(int cmdType, int cmd, int param, std::span<const uint8_t> data);
    static uint32_t MakeEventName(int cmdType, int cmd);

    void ClearLuaCallback();
    void Dispose() { ClearLuaCallback(); }

    // Raises the event named for a gate, home or room status; any other number raises nothing.
    static void InvokeSignalS(int msg, std::string_view data);

    std::unordered_map<uint32_t, LuaFunc> callBackMapLua;
};

}  // namespace veldrane
