// Which record type each client table has, and how a line becomes such a record.
#pragma once

#include <string_view>
#include <vector>

namespace veldrane::Orlin {

class MBContext;
class MBTable;

struct MBInfo {
    std::string_view name;
    MBTable* mTable = nullptr;
    // The names of its columns. The context's getters take a position in this list.
    std::vector<std::string_view> mapping;
    // Makes a record of the context's current line and puts it into the view.
    void (*fnLoad)(MBContext& context) = nullptr;
};

class MBInfoMgr {
public:
    // Null when the client has no table of that name.
    static const MBInfo* Find(std::string_view name);
};

}  // namespace veldrane::Orlin
