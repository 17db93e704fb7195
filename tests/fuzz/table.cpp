// A table's text, as both tables read it: with a description's fields, and with the count of fields taken from its
// first line; for the client, as UTF-8, and for the scripts, as any bytes.
#include "FuzzSupport.h"
#include "config/text/RawConfig.h"
#include "config/text/RawTable.h"
#include "config/text/Table.h"

using namespace veldrane;
using namespace veldrane::Orlin;
using namespace veldrane::Orlin::Excel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<RawField> kFields = {{.name = "id"}, {.name = "list", .index = 1},
                                                  {.name = "list", .index = 2}, {.name = "note", .ignore = true}};
    const std::string_view text = fuzz::Text(data, size);
    for (const bool described : {false, true}) {
        fuzz::Refusable([&] {
            RawTable raw;
            Table table;
            if (described) raw.Fields = table.Fields = FieldSet(kFields);
            raw.LoadChars(text);
            raw.LoadLines(text, 0, TextRule::Bytes);
            for (const RawLine& line : raw.Lines()) line.GetText(3);
            table.LoadBytes(text);
            raw.Dispose();
        });
    }
    return 0;
}
