/*
 * Loads small tab-separated texts into the record classes and checks what comes out. Load builds a
 * raw table from the text and hands it to a fresh MBContext inside an MBLoadScope. Lookups such as
 * Find run after that table is destroyed, so they show whether a record still leans on it. They
 * are static, so what one load leaves behind is what the next one meets.
 */
#include "config/records/MBContext.h"
#include "config/records/MBInfoMgr.h"
#include "config/records/MBLoader.h"
#include "config/records/MBRecords.h"
#include "config/text/RawConfig.h"
#include "platform/core/Text.h"
#include "support/Engine.h"
#include "support/LogCapture.h"

namespace veldrane::Orlin {
namespace {

using namespace testing;

// The title line names the columns. The table and its load are gone on return.
void Load(const MBInfo& info, std::string_view text) {
    std::vector<RawField> fields;
    for (const std::string_view name : Split(Split(text, '\n')[0], '\t')) fields.push_back({std::string(name)});
    Excel::RawTable table;
    table.Fields = Excel::FieldSet(fields);
    table.LoadChars(text);
    // Declared after the table, so it closes before the table is destroyed.
    const MBLoadScope load;
    MBContext().Load(info, table);
}

// The name must be one that MBInfoMgr knows, since the result is dereferenced at once.
void Load(std::string_view name, std::string_view text) { Load(*MBInfoMgr::Find(name), text); }

TEST(Records, IntegerCellsReadAsNumbersOrFourCharacterCodes) {
    // Four characters pack with the first in the highest byte; é counts as one, 0xE9, though UTF-8
    // gives it two bytes. Otherwise the leading number counts: 12x gives 12, a leading space gives
    // 0, and 4294967297, which is 2^32 + 1, keeps its low 32 bits.
    const std::pair<std::string, int> cases[] = {
        {"abcd", 0x61626364},
        {"éabc", static_cast<int>(0xE9616263)},
        {"ab1", 0},
        {"-123", -123},
        {"+7", 7},
        {"12x", 12},
        {"1.5", 1},
        {" 1", 0},
        {"4294967297", 1},
        {"-2147483648", INT32_MIN},
    };
    for (const auto& [cell, expected] : cases) {
        Load("monster_list", "id\thealth\n1\t" + cell);
        EXPECT_EQ(mb_data_monster_list::Find(1)->health, expected) << cell;
    }
}

TEST(Records, TextsAndArraysOutliveTheirTableAndAreShared) {
    // The empty piece after 5# reads as 0, while a wholly empty cell gives no elements.
    Load("sound_random", "sounds\tid\n1#2#3\t1\n5#\t2\n\t3\n1#2#3\t4");
    Load("curve_list", "id\tValues\n1\ta\\nb##c");
    Load("store_list", "id\tcost\tprop\n1\ta\\nb\ta\\nb");

    EXPECT_THAT(mb_data_sound_random::Find(1)->sounds, ElementsAre(1, 2, 3));
    EXPECT_THAT(mb_data_sound_random::Find(2)->sounds, ElementsAre(5, 0));
    EXPECT_THAT(mb_data_sound_random::Find(3)->sounds, IsEmpty());
    // Equal contents would not prove sharing, so the addresses are compared.
    EXPECT_EQ(mb_data_sound_random::Find(4)->sounds.data(), mb_data_sound_random::Find(1)->sounds.data());
    EXPECT_THAT(mb_data_curve_list::Find(1)->Values, ElementsAre("a\\nb", "", "c"));
    const mb_data_store_list& offer = *mb_data_store_list::Get(0);
    // A backslash and an n become a line break in a plain text, but stay two characters in an
    // array's element.
    EXPECT_EQ(offer.cost, "a\nb");
    EXPECT_EQ(offer.cost.data(), offer.prop.data());
    EXPECT_EQ(offer.discount, "");
}

TEST(Records, ColumnsThatShareAName) {
    test::LogCapture log;
    const auto check = [](MBContext& line) {
        // One integer from each v column: 1.5#2 gives 1, and 3 gives 3.
        EXPECT_THAT(line.GetArrayInt32(0), ElementsAre(1, 3));
        EXPECT_THAT(*line.GetMultiArraySingle(0), ElementsAre(ElementsAre(1.5f, 2), ElementsAre(3)));
        EXPECT_EQ(line.GetInt32(0), 0);
        EXPECT_FALSE(line.GetMultiArrayInt32(1));
        EXPECT_EQ(line.GetUlong(1), 5'000'000'000u);
        EXPECT_THAT(*line.GetMultiArrayString(2), IsEmpty());
        Fail("stop");
    };
    Load({"probe", &mb_data_define::GetView(), {"v", "big", "absent"}, check}, "v\tbig\tv\n1.5#2\t5000000000\t3\n1");
    // A single "MB err : " for two rows shows that Fail ended the load at the first.
    EXPECT_THAT(log.TakeErrors(), ElementsAre("bad field config of multi array", StartsWith("MB err : ")));
}

TEST(Records, AReloadKeepsIdentitiesAndTheOrder) {
    Load("define", "id\tvalue\n10\ta\n30\tb\n50\tc");
    const mb_data_define* const held = mb_data_define::Find(30);
    MBLoader::PostLoad();
    Load("define", "id\tvalue\n5\tv\n20\tw\n30\tx\n60\ty");

    EXPECT_EQ(mb_data_define::Find(30), held);
    std::string values;
    // 10 and 50 are missing from the second text and keep a and c; 30 changes from b to x in
    // place.
    for (const int id : {5, 10, 20, 30, 50, 60}) values += mb_data_define::Find(id)->value;
    EXPECT_EQ(values, "vawxcy");
    EXPECT_EQ(mb_data_define::Find(40), nullptr);
}

TEST(Records, ACacheThatOutgrowsItsSizeIsReported) {
    test::EngineLogCapture log;
    std::string text = "id\tValues";
    // Each value is a new text, so 201 different arrays are asked for, one more than 200.
    for (int id = 1; id <= 201; ++id) text += Format("\n{0}\t{0}", id);
    Load("curve_list", text);
    EXPECT_EQ(mb_data_curve_list::Count(), 201);
    EXPECT_THAT(log.Take(), ElementsAre("MB数组缓存不够用了，修改：String, 201 > 200"));
}

}  // namespace
}  // namespace veldrane::Orlin
