/*
 * Tests the loader that reads an index of tables at start-up and fills C++ records, Lua tables or
 * both. AddIndex and AddTable write the index and the table descriptions as test content,
 * LoadToTheEnd drives the loader frame by frame, and the tests then look at the records, at
 * _PreloadMB and at the logged errors. Content has to be added before it is started, and the
 * loader is initialised after that.
 */
#include "assets/AssetBundleUri.h"
#include "config/MBLoadAssistor.h"
#include "config/lua/LuaToMB.h"
#include "config/records/MBLoader.h"
#include "config/records/MBRecords.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"
#include "support/TestContent.h"

#include <gmock/gmock.h>

namespace veldrane::Orlin {
namespace {

using namespace testing;

class MBLoadAssistorTest : public Test {
protected:
    // A line holds a table name and a flag. As the first test shows, u loads a table for Lua, c
    // for the C++ records and x for both. Passing another column name produces an index that lacks
    // the expected one.
    void AddIndex(const std::string& lines, std::string_view useColumn = "use") {
        content.Raw("mb/index", "title\n" + lines);
        content.Raw("mb/json/index_list",
                    Format(R"({{"fields": [{{"name": "file"}}, {{"name": "{0}"}}], "files": ["index"]}})", useColumn));
    }
    // The files go into the JSON list as they are, so callers write the quotes themselves, and an
    // empty argument gives an empty list.
    void AddTable(const std::string& name, std::string_view files) {
        content.Raw("mb/json/" + name, Format(R"({{"files": [{0}], "fields": [{{"name": "id", "type": "int"}},
                                                  {{"name": "value", "type": "string"}}]}})",
                                              files));
    }
    // Waiting for the reads before each step keeps the number of frames independent of disk speed.
    // The limit of 200 frames ends a load that never finishes, but the assertion leaves just this
    // helper, and the calling test goes on.
    void LoadToTheEnd() {
        content.Start();
        MBLoadAssistor::Init();
        for (int frames = 0; !MBLoadAssistor::LoadCheck(); ++frames) {
            ASSERT_LT(frames, 200);
            AssetBundleWorker::WaitForReads();
            FrameLoop::Step();
        }
    }

    test::TestContent content;
    test::LuaHost lua{{LuaToMB::Register}};
    test::LogCapture log;
};

TEST_F(MBLoadAssistorTest, BadTablesAreSkippedAndTheRestLoad) {
    AddIndex("gone\tu\nmalformed\tu\nblank\tu\nnofiles\tu\nnodata\tx\nstranger\tc\nunused\nluaonly\tu\ndefine\tx");
    content.Raw("mb/json/malformed", "{").Raw("mb/json/blank", " ");
    content.Raw("mb/one", "title\n1\ta").Raw("mb/two", "title\n2\tb");
    AddTable("nofiles", "");
    // One file of nodata exists and the other doesn't. The table is dropped as a whole, so
    // _PreloadMB.nodata is nil below.
    AddTable("nodata", R"("one", "gone")");
    AddTable("stranger", R"("one")");
    AddTable("luaonly", R"("one")");
    AddTable("define", R"("one", "two")");
    LoadToTheEnd();

    EXPECT_THAT(log.TakeErrors(), IsSupersetOf<Matcher<std::string>>({
                                      "MBLoadVer: failed load config : mb/json/gone",
                                      StartsWith("bad config file mb/json/malformed \ntext{,Exception "),
                                      "MBLoadVer: bad json format : mb/json/blank",
                                      "MBLoadVer: json empty files : mb/json/nofiles",
                                      EndsWith("async file : mb/gone"),
                                      "MB : bad class name stranger",
                                  }));
    EXPECT_EQ(mb_data_define::Find(2)->value, "b");
    // An entry holds the columns, the lines and the count, in this order. The two files of define
    // are joined into one table, so its second row is "b" from the file two.
    EXPECT_EQ(lua.Eval("_PreloadMB.define[1].value[2], #_PreloadMB.define[2], _PreloadMB.luaonly[3], "
                       "_PreloadMB.nodata, _PreloadMB.stranger"),
              "b, 2, 1, nil, nil");
    EXPECT_TRUE(MBLoader::mIsForceDoReload);
    // The load has to leave the Lua stack as it found it.
    EXPECT_EQ(lua_gettop(lua.L()), 0);

    // The record with id 2 is overwritten first, so finding "b" again proves that LoadAll really
    // reads the tables anew.
    mb_data_define::GetView().Merge({{{2}}, "changed"});
    MBLoader::LoadAll();
    EXPECT_EQ(mb_data_define::Find(2)->value, "b");
    EXPECT_THAT(log.TakeErrors(), ElementsAre("MB : bad class name, nodata", "MB : bad class name, stranger"));
}

TEST_F(MBLoadAssistorTest, FilesAreRequestedInAWindowAndOldVersionsDeleted) {
    std::string index;
    for (int i = 0; i < 100; ++i) {
        const std::string name = Format("t{0}", i);
        index += name + "\tu\n";
        AddTable(name, '"' + name + '"');
        content.Raw("mb/" + name, "title\n1");
    }
    AddIndex(index);
    const std::string versions = AssetBundleUri::Get().m_dir_vers;
    Files::MakeFolder(versions + "0.1/deep");
    Files::MakeFolder(versions + AssetBundleUri::currentVersion());
    content.Start();

    // Before Init there is nothing to wait for, so the check already reports that loading is done.
    EXPECT_TRUE(MBLoadAssistor::LoadCheck());
    MBLoadAssistor::Init();
    // A second Init must not start a second load, and the request count of 9 would show it. By
    // this point the folder of the old version is gone with its contents, and the current one
    // remains.
    MBLoadAssistor::Init();
    EXPECT_EQ(AssetBundleManager::RequestCount(), 9);
    EXPECT_THAT(Files::List(versions), ElementsAre(Field(&FileEntry::name, AssetBundleUri::currentVersion())));
    for (int frames = 0; lua.Eval("Varnok.MB.LoadCheck()") == "false"; ++frames) {
        ASSERT_LT(frames, 200);
        // With 100 tables queued, no more than 40 requests may be open at once.
        EXPECT_LE(AssetBundleManager::RequestCount(), 40);
        AssetBundleWorker::WaitForReads();
        FrameLoop::Step();
    }
    EXPECT_EQ(lua.Eval("_PreloadMB.t99[3]"), "1");
}

TEST_F(MBLoadAssistorTest, AMissingIndexEndsTheLoad) {
    // Without an index the loader still has to report that it is done, or the game would wait
    // forever. The reload flag stays false because nothing was loaded.
    LoadToTheEnd();
    EXPECT_THAT(log.TakeErrors(), Contains("[MBLoadAssistor] failed load index_list"));
    EXPECT_FALSE(MBLoader::mIsForceDoReload);
}

TEST_F(MBLoadAssistorTest, AnIndexWithoutItsColumnsEndsTheLoad) {
    // The index has a column "usage" where "use" is expected. The error ends the coroutine, and
    // LoadCheck must still become true afterwards.
    AddIndex("define\tc", "usage");
    LoadToTheEnd();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("BoostCoroutine MBLoadAssistor.LoadAll Error : ")));
    EXPECT_FALSE(MBLoader::mIsForceDoReload);
}

}  // namespace
}  // namespace veldrane::Orlin
