/*
 * Reads a small described record from JSON and writes it back, then feeds it bad input and checks
 * that the record keeps its values.
 */
#include "platform/core/JsonRecord.h"
#include "support/Engine.h"

namespace veldrane {
namespace {

struct Record {
    static void Describe(Type<Record>& type) {
        type.Field("z", &Record::z).Field("volume", &Record::volume).Field("names", &Record::names);
    }
    int z = 7;
    float volume = 0.1f;
    std::vector<std::string> names;
};

TEST(JsonRecord, KeepsOrderAndDefaultsAndChangesNothingOnError) {
    auto record = FromJson<Record>(
        "\xEF\xBB\xBF"
        R"({"names": ["a"], "unknown": 1})");
    EXPECT_EQ(ToJson(record), R"({"z":7,"volume":0.1,"names":["a"]})");

    // The first text holds a valid z before its error, so z staying 7 shows that nothing is
    // applied early. 4294967296 is 2^32, too big for an int.
    for (const std::string& bad : {std::string(R"({"z": 1, "names": 3})"), std::string(R"({"z": 4294967296})"),
                                   std::string("{} x"), std::string(100000, '[')}) {
        EXPECT_THROW(ReadJsonOver(bad, record), ClientException);
        EXPECT_EQ(record.z, 7);
    }
}

}  // namespace
}  // namespace veldrane
