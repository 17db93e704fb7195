/*
 * Writes a small content folder, packs it and checks either the packed archive or the list of
 * problems. An empty list means success, and the results are then loaded through the same classes
 * that the running client uses. The fixture supplies a configuration, a table and a sound that
 * pack without complaint, so a test adds just its own files before it calls Pack. The tests that
 * expect problems also expect that no archive is left behind.
 */
#include "Packer.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/render/Atlas.h"
#include "platform/scene/Bundle.h"
#include "support/Engine.h"

#include <filesystem>

namespace veldrane {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// A component with one field each of a reference, a number and a colour, for prefabs to fill in.
class Pointer : public Behaviour {
public:
    // The names given here are the keys a prefab must use; another spelling, such as "sise" below,
    // is reported as a problem.
    static void Describe(Type<Pointer>& type) {
        type.Base<Behaviour>().Field("at", &Pointer::at).Field("size", &Pointer::size).Field("tint", &Pointer::tint);
    }
    Ref<GameObject> at;
    int size = 0;
    Color tint;
};
// Registration happens while static objects are set up, before a test can pack a prefab that names
// the type.
const RegisteredType<Pointer> kPointerType;

class Packer : public testing::Test {
protected:
    void SetUp() override {
        // The step up puts the configuration beside src instead of in it. Its references rule ties
        // the table to the sounds: "pop" in the path column, with the prefix, must exist as
        // fx/pop.
        Write("../pack.json", R"({"archive": "base.apk", "containers": [{"folder": "src", "file": "resources.bytes"}],
                                  "references": [{"table": "sounds", "column": "path", "prefix": "fx/"}]})");
        Write("sounds.txt", "id\tpath\n1\tpop\n");
        // With a step of 0.25 the line lasts one second: a note, a rest and a chord of two steps
        // make four steps. The atlas test checks that length.
        Write("fx/pop.sound.json", R"({"voices": [{"notes": "A4 - C#5+E5:2", "step": 0.25}]})");
    }

    // Names are relative to the src folder, and missing folders are made. An existing file is
    // overwritten, which lets a test replace what SetUp wrote.
    void Write(const std::string& name, std::string_view text) {
        const std::filesystem::path file = mFolder + "/src/" + name;
        Files::MakeFolder(file.parent_path());
        Files::Replace(file, text);
    }

    // The second folder is chosen so that the archive lands where Application::ArchivePath() looks
    // for it.
    std::vector<std::string> Pack() { return packer::Pack(mFolder, Application::persistentDataPath + "/.."); }

    const std::string mFolder = Application::persistentDataPath + "/content";
};

TEST_F(Packer, TemplatesExtendOneAnother) {
    // The value of size here is a default that an extending prefab may override. Although
    // "{{size}}" is written as text, it has to arrive in an int field.
    Write("_Arrow.prefab.json", R"({"vars": {"size": 1}, "children": [{"name": "Tip", "scale": 2}],
        "components": {"Pointer": {"at": "Tip", "size": "{{size}}", "tint": "#ff0000"}}})");
    // Left gives its own size and tint and takes the rest from the template. Children are matched
    // by name: its Tip merges with the template's Tip, and Tail is added after it. The other Tip,
    // beside Left, is there to catch a reference resolved outside Left.
    Write("ui/Sign.prefab.json", R"({"children": [{"name": "Tip"},
        {"name": "Left", "extends": "_Arrow", "vars": {"size": 5}, "components": {"Pointer": {"tint": "#000000"}},
         "children": [{"name": "Tip", "position": [3, 0]}, {"name": "Tail"}]}]})");
    ASSERT_THAT(Pack(), IsEmpty());

    Transform& left = *Instantiate(*Resources::Load<GameObject>("ui/Sign")).GetTransform().Find("Left");
    const Pointer& pointer = *left.GetComponent<Pointer>();
    EXPECT_EQ(pointer.size, 5);
    EXPECT_EQ(pointer.tint, kBlack);
    ASSERT_EQ(left.ChildCount(), 2);
    EXPECT_EQ(pointer.at, &left.Child(0).GetGameObject());
    // The position 3 comes from Sign and the scale 2 from the template, so 6 shows that the merge
    // kept both.
    EXPECT_EQ(left.Child(0).LocalPosition().x * left.Child(0).LocalScale().x, 6);
}

TEST_F(Packer, BuildsAtlasesAndSoundsToTheSameBytes) {
    // The text after the bar is a default, so red is 8 wide. This drawing serves only as a source
    // for others: fill has no default, and the file does not become a sprite of its own.
    Write("art.atlas/_box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="{{width|8}}" height="4">
        <rect width="100%" height="2" fill="{{fill}}"/></svg>)");
    Write("art.atlas/atlas.json", R"({"sprites": {"red": {"from": "_box.svg", "vars": {"fill": "red"}},
        "wide": {"from": "_box.svg", "vars": {"fill": "blue", "width": 70}, "border": [1, 0, 1, 0]}}})");
    ASSERT_THAT(Pack(), IsEmpty());
    const std::string first = Files::Read(Application::ArchivePath());
    // With the archive gone, the second run has to write it anew. Equal bytes then show that
    // nothing in it depends on the time or the run.
    Files::Delete(Application::ArchivePath());
    ASSERT_THAT(Pack(), IsEmpty());
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole archives.
    EXPECT_TRUE(Files::Read(Application::ArchivePath()) == first);

    const auto atlas = Resources::Load<Atlas>("art");
    // Two sprites means red and wide, without _box itself.
    ASSERT_EQ(atlas->Sprites().size(), 2u);
    EXPECT_EQ(atlas->Find("wide")->width, 70);
    EXPECT_TRUE(atlas->Find("wide")->HasBorder());
    EXPECT_FLOAT_EQ(Resources::Load<AudioClip>("fx/pop")->Length(), 1);
}

TEST_F(Packer, NamesTheFileAndWhatIsMissing) {
    // The atlas needs one valid sprite, so that "dash" fails for its name and not for an empty
    // atlas.
    Write("art.atlas/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2"/>)");
    // The first two prefabs extend each other, and the loop must be reported for both. The last
    // case replaces the table from SetUp with one that names a sound that does not exist.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"a.prefab.json", R"({"extends": "b"})", "extends itself"},
        {"b.prefab.json", R"({"extends": "a"})", "extends itself"},
        {"c.prefab.json", R"({"components": {"Pointer": {"sise": 1}}})", "sise"},
        {"d.prefab.json", R"({"components": {"SpriteRenderer": {"atlas": "art", "sprite": "dash"}}})", "dash"},
        {"e.prefab.json", R"({"name": "{{title}}"})", "title"},
        {"f.sound.json", R"({"voices": [{"notes": "H2"}]})", "H2"},
        {"g.json", "{", "bad JSON"},
        {"sounds.txt", "id\tpath\n1\tbang\n", "fx/bang"},
    };
    for (const auto& [file, text, problem] : cases) Write(file, text);

    // All the broken files are packed in one run, so a mistake in one must not hide those in the
    // others.
    const std::vector<std::string> problems = Pack();
    for (const auto& [file, text, problem] : cases) {
        // Only the last extension is dropped: "a.prefab.json" leaves "a.prefab". File and problem
        // must stand in the same message, not merely somewhere in the list.
        const std::string name = std::filesystem::path(file).stem();
        EXPECT_THAT(problems, Contains(AllOf(HasSubstr(name), HasSubstr(problem))));
    }
    EXPECT_FALSE(Files::Exists(Application::ArchivePath()));
}

// Each of these the client would take without a word, and then show an empty board, a bubble that cannot be seen or
// forty shots that nobody asked for.
TEST_F(Packer, RefusesLevelsAndScriptsThatTheClientWouldDrop) {
    // A level and what is said of it; one mistake hides no other.
    const std::pair<const char*, std::vector<const char*>> levels[] = {
        {R"({"bubbles": [{"x": 12, "y": 0, "c": 0, "t": 0}], "boardCondition": {"moveCount": "20", "color": [9]}})",
         {"level 1: boardCondition.moveCount: expected an integer",
          "level 1: bubbles[0] (x 12, y 0): row 0 has x 0 to 9", "level 1: boardCondition.color[0]: 9 is no colour"}},
        {R"({"boardCondition": {"movesCount": 20}})", {"level 2: boardCondition.movesCount: there is no such field"}},
        {R"({"bubbles": [{"x": 0, "y": 0, "c": 9, "t": 0}]})", {"level 3: bubbles[0] (x 0, y 0): c 9 is no colour"}},
        {R"({"bubbles": [{"x": 1, "y": 0, "c": 0, "t": 999}, {"x": 2, "y": 0, "c": 0, "t": 40}]})",
         {"level 4: bubbles[0] (x 1, y 0): t 999", "level 4: bubbles[1] (x 2, y 0): t 40"}},
        {R"({"bubbles": [{"x": 2, "y": 0, "c": 0, "t": 0}, {"x": 12, "y": 2, "c": 0, "t": 0}]})",
         {"level 5: bubbles[1] (x 12, y 2): row 2 has x 0 to 9"}},
        {R"({"bubbles": [{"x": 9, "y": 1, "c": 0, "t": 0}]})", {"level 6: bubbles[0] (x 9, y 1): row 1 has x 0 to 8"}},
        {R"({"bubbles": [{"x": 0, "y": -1, "c": 0, "t": 0}, {"x": 0, "y": 0, "c": "1", "t": 0, "z": 1}]})",
         {"level 7: bubbles[0] (x 0, y -1): y counts", "level 7: bubbles[1].c: expected an integer",
          "level 7: bubbles[1].z: there is no such field"}},
        {R"({"covers": [{"x": 0, "y": 0, "c": 0, "t": 0}], "creators": [{"x": 0, "y": 0, "c": 0, "t": 16}]})",
         {"level 8: covers[0] (x 0, y 0): t 0", "level 8: creators[0] (x 0, y 0): t 16"}},
        {R"({"bubbles": [{"x": 0, "y": 0, "c": 5, "t": 10}, {"x": 1, "y": 0, "c": 87, "t": 0}]})",
         {"level 9: bubbles[0] (x 0, y 0): c 5 is no shape", "level 9: bubbles[1] (x 1, y 0): c 87 is no colour"}},
        {R"({"isSpinner": 0, "bubbles": {}})", {"level 10: isSpinner: expected true or false", "level 10: bubbles:"}},
        // Every kind of code that a level may hold, each at its edge of the table.
        {R"({"key": "ok", "num": 5, "isSpinner": false, "rubberDuckCount": 1,
             "bubbles": [{"x": 9, "y": 0, "c": 99, "t": 4}, {"x": 8, "y": 1, "c": 76, "t": 0},
                         {"x": 0, "y": 2, "c": 3, "t": 1}, {"x": 1, "y": 2, "c": 4, "t": 10},
                         {"x": 2, "y": 2, "c": 6, "t": 2008}, {"x": 3, "y": 2, "c": 99, "t": 11}],
             "covers": [{"x": 9, "y": 0, "c": 0, "t": 70}], "creators": null,
             "boardCondition": {"color": [0, 6], "startColor": [6], "starScore": [1, 2, 3], "moveCount": 20}})",
         {}},
    };
    std::string package;
    // Levels are numbered from 1 by their place in this list, so one inserted in the middle
    // changes the numbers expected for all that follow.
    for (const auto& [level, said] : levels) package += (package.empty() ? "" : ", ") + std::string(level);
    Write("bubble-package/mine_package.json", R"({"target": [)" + package + "]}");
    Write("lua/ok.lua", "local shown = {}\nreturn shown\n");
    // The mistake stands on the third line, after a blank one, to show that the reported line
    // number counts blank lines.
    Write("lua/ui/broken.lua", "local shown = {}\n\nlocal = 2\n");

    const std::vector<std::string> problems = Pack();
    for (const auto& [level, said] : levels) {
        // Other problems may be reported besides these. The colon after the number keeps "level
        // 1:" from matching a message about level 10.
        for (const char* problem : said)
            EXPECT_THAT(problems, Contains(AllOf(HasSubstr("mine_package.json: "), HasSubstr(problem))));
    }
    // Level 11 is the one without a mistake, so a message naming it means that a permitted value
    // was refused.
    EXPECT_THAT(problems, Not(Contains(HasSubstr("level 11"))));
    EXPECT_THAT(problems, Contains(HasSubstr("lua/ui/broken.lua:3: ")));
    EXPECT_THAT(problems, Not(Contains(HasSubstr("ok.lua"))));
    EXPECT_FALSE(Files::Exists(Application::ArchivePath()));
}

}  // namespace
}  // namespace veldrane
