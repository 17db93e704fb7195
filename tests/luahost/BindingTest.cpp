/*
 * Puts C++ values and objects through the Lua binding and back. Register offers two things to
 * scripts: `echo`, most of whose functions convert an argument to one C++ type and push it again,
 * and the class Things.Lamp. The fixture adds a room with a lamp, then compares the text Eval
 * makes of a Lua expression with the expected one. Each test has to leave the main state current
 * and its stack empty, which the teardown checks.
 */
#include "luahost/binding/EventDelegates.h"
#include "luahost/frames/FrameStrataInt.h"
#include "luahost/ticks/LuaGlobalEvent.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"

namespace veldrane {
namespace {

using namespace LuaRgsHelper;
using namespace testing;
using Weak = LuaToAddonMgr::Weak;

struct Lamp : Behaviour {
    static void Describe(Type<Lamp>& type) { type.Base<Behaviour>(); }
    void SetWatts(int value) { watts = value; }
    int Watts() const { return watts; }

    int watts = 0;
    CallbackList onSwitch;
};

// Has no class table of its own.
struct Spot final : Lamp {
    // With no table for Spot, scripts reach aim, tint and Rename through this description, and
    // power through the table of the base, Lamp.
    static void Describe(Type<Spot>& type) {
        type.Base<Lamp>().Field("aim", &Spot::aim).Field("tint", &Spot::tint).Method("Rename", &Spot::Rename);
    }
    void Rename(const std::string& name) { GetGameObject().SetName(name); }

    Vec2 aim{1, 2};
    Color tint;
};

template <class T>
int Echo(lua_State*) {
    return Put(Get<T>(1));
}

int Paint(lua_State* L) {
    // The count includes self: lamp:Paint() passes one value and gets the usage text, while
    // lamp:Paint(3) has enough and fails on the types below.
    luaL_argcheck(L, 2, "Usage: Paint(\"colour\")");
    RequireTypes<Lamp, Color>("Lamp:Paint");
    return Put(Get<Color>(2).a);
}

int SetPower(lua_State*) {
    Self<Lamp>().watts = Get<int>(kPropertyValue);
    return 0;
}

using SwitchEvent = ConvertionEventDelegate<Lamp, &Lamp::onSwitch>;

// A null setter makes `silent` refuse writes; its getter pushes nothing, which a script reads as
// nil.
constexpr LuaBinding kLamp[] = {
    {"SetWatts", Bound<&Lamp::SetWatts>},
    {"Paint", Paint},
    Property("power", Bound<&Lamp::Watts>, SetPower),
    Property(
        "silent", [](lua_State*) { return 0; }, nullptr),
    Property("onSwitch", SwitchEvent::Get, SwitchEvent::Set),
};

constexpr LuaBinding kEcho[] = {
    {"i8", Echo<int8_t>},
    {"u8", Echo<uint8_t>},
    {"i32", Echo<int32_t>},
    {"u32", Echo<uint32_t>},
    {"i64", Echo<int64_t>},
    {"bool", Echo<bool>},
    {"text", Echo<std::optional<std::string>>},
    {"strata", Echo<WdgtFrameStrata>},
    {"vector", Echo<Vec3>},
    {"type", Echo<TypeInfo>},
    {"fn", Echo<LuaFunction>},
    {"any", Echo<LuaValue>},
    {"object", Echo<GameObject>},
    {"lamp", Echo<Lamp>},
    {"bytes", [](lua_State*) { return Put(Get<ByteArray>(2)); }},
    {"matches", [](lua_State*) { return Put(MatchTypes<Lamp, float>(1)); }},
    {"child", [](lua_State*) { return Put(GetSelfComponent<Lamp>(2)); }},
    {"fail", [](lua_State*) -> int { Fail("100%s {{0}}"); }},
    {"call", [](lua_State*) { return Put(RCall<int>(Get<LuaFunction>(1), Get<int>(2))); }},
};

void Register(lua_State*) {
    RegisterModule("echo", kEcho);
    RegisterClass<Lamp, Component>("Things.Lamp", kLamp);
}

class Binding : public Test {
protected:
    using Cases = std::initializer_list<std::pair<const char*, const char*>>;

    Binding() {
        lua.Set("room", room);
        lua.Set("lamp", lamp);
    }
    void TearDown() override {
        EXPECT_EQ(LuaToAddonMgr::m_L, LuaToAddonMgr::mScriptMgr->L());
        EXPECT_EQ(lua_gettop(lua.L()), 0);
    }

    void Expect(Cases cases) {
        for (const auto& [source, expected] : cases) EXPECT_EQ(lua.Eval(source), expected) << source;
    }
    void ExpectTrapped(std::initializer_list<const char*> sources) {
        for (const char* source : sources) {
            EXPECT_THAT(lua.Eval(source), StartsWith("error: [SafeCall] : exception \n")) << source;
        }
    }
    // Reads the value back from the global `made`. The handle is built from the top of the stack
    // before the guard restores it, so it must hold the value by other means than the stack slot.
    template <class Handle = LuaFunction>
    Handle Make(const std::string& source) {
        lua.Run("made = " + source);
        const LuaStackGuard guard(lua.L());
        lua_getglobal(lua.L(), "made");
        return Get<Handle>(-1);
    }

    test::LogCapture log;
    test::LuaHost lua{{Register}};
    GameObject& room = GameObject::Create("Room");
    Lamp& lamp = room.AddComponent<Lamp>();
};

TEST_F(Binding, PlainValuesConvertToTheirCTypes) {
    // Numbers beyond 32 bits stop at the limit, while 8-bit types keep the low byte: 200 - 256 =
    // -56, 300 - 256 = 44. An int64 of -1 comes back as the unsigned 64-bit value. LOW is 200 and
    // joins BACKGROUND, 1, to give 201.
    Expect({
        {"echo.i32(3.9), echo.i32(-3.9), echo.i32('12'), echo.i32('x'), echo.i32()", "3, -3, 12, 0, 0"},
        {"echo.i32(1e10), echo.i32(0/0), echo.i8(200)", "2147483647, 0, -56"},
        {"echo.u8(-1), echo.u8(256), echo.u8(300), echo.u32(-1), echo.u32(5e9)", "255, 0, 44, 4294967295, 4294967295"},
        {"echo.i64(-1), echo.i64('  12 34x'), echo.i64('-5'), echo.i64(true)", "18446744073709551615, 1234, 0, 0"},
        {"echo.bool(0), echo.bool(), echo.text(5), echo.text({}), #echo.text('a\\0b')", "true, false, 5, nil, 3"},
        {"echo.strata(200.9), echo.strata('HIGH'), echo.strata(99), echo.strata('BACKGROUND, LOW')",
         "LOW, HIGH, 99, 201"},
        {"echo.vector({x = 1, y = 2}).y, echo.vector({x = 1}).z", "2, 0"},
        {"echo.any(5), echo.any({}), echo.any(print) == print, echo.any(lamp) == lamp", "5, nil, true, true"},
        {"echo.fn(5)", "error: Converter : bad function"},
    });
    // Unlike numbers, which fall back to 0, an enum without a value raises, and its names are
    // matched with their case.
    ExpectTrapped({"echo.strata('high')", "echo.strata()", "echo.vector(1)", "echo.fn(nil)"});
}

TEST_F(Binding, TypesAndArrays) {
    lua.Set("three", std::vector<LuaValue>{"a", room, 7});
    lua.Set("bytes", ByteArray{"\xff"});
    // Arrays from C++ count from 0, and a fraction in the index is dropped: 2.9 reads element 2. A
    // bad index raises with the index and the length, whereas an unknown name gives nil.
    Expect({
        {"echo.type('Gmx.Transform'), echo.type(nil), echo.type('Gmx.BoxCollider')",
         "Gmx.Transform, nil, Gmx.BoxCollider"},
        {"echo.type(lamp.GetClassType()) == Things.Lamp.GetClassType()", "true"},
        {"echo.type('Nonsense')", "error: bad type name : Nonsense"},
        {"echo.type(room)", "error: need Type, got GameObject"},
        {"echo.type(io.stdout)", "error: null type"},
        {"three[0], three[1] == room, three[2.9], three.Length, three.other, three[true]", "a, true, 7, 3, nil, nil"},
        {"three[3]", "error: array index out of bounds: 3 3"},
        {"three[-1]", "error: array index out of bounds: -1 3"},
        {"getmetatable(three).__index(room, 0)", "error: Trying to index an invalid Array reference"},
        {"bytes[0], bytes.Length, rawequal(echo.bytes(1, bytes), bytes)", "255, 1, true"},
        {"(echo.bytes(1, room))", "error: bad argument #1 to 'bytes' (Converter0: ByteArray expected, got GameObject)"},
    });
}

TEST_F(Binding, ClassesAndTheirChecks) {
    // 40 + 20 is 60, and the last call adds 1. It passes the room as self, which stands for the
    // lamp attached to it.
    lua.Run("lamp:SetWatts(40) lamp.power = lamp.power + 20 Things.Lamp.SetWatts(room, lamp.power + 1)");
    EXPECT_EQ(lamp.watts, 61);
    Expect({
        {"lamp.silent, lamp.unknown, tostring(Things.Lamp)", "nil, nil, (bad type)"},
        {"(function() lamp.silent = 1 end)()", "error: field or property silent cannot be written"},
        {"(function() lamp.unknown = 1 end)()", "error: field or property unknown cannot be written"},
        {"echo.object(lamp) == room, echo.lamp(room) == lamp, echo.lamp(5), lamp == room", "true, true, nil, false"},
        {"lamp:Paint({r = 1, g = 0, b = 0})", "1"},
        {"lamp:Paint()", "error: Usage: Paint(\"colour\")"},
        {"lamp:Paint(3)", "error: invalid arguments to method: Lamp:Paint"},
        {"echo.matches(lamp, '1'), echo.matches(room, 1), echo.matches()", "true, false, false"},
        {"echo.child(room) == lamp, echo.child(room, {}) == lamp, echo.child()", "true, true, nil"},
    });
    // This comes from echo.child(room, {}): a table is no child name, so the call logs and falls
    // back to the room itself.
    EXPECT_THAT(log.TakeErrors(), ElementsAre("bad arg 2, need child name."));
    EXPECT_THAT(lua.Eval("lamp"), MatchesRegex(R"(Room \(Lamp\): [0-9A-F]{8})"));
    ExpectTrapped({"lamp.Paint(room, {})", "lamp.SetWatts(io.stdout, 1)", "echo.child(room, 'Attic')"});

    lua.Run("Taken = 1");
    EXPECT_THAT([] { RegisterModule("Taken.Inner", kEcho); },
                ThrowsMessage<ClientException>("Bad module name Taken.Inner"));
}

TEST_F(Binding, ATypeWithoutAClassOffersItsBaseAndItsDescription) {
    Spot& spot = GameObject::Create("Stage").AddComponent<Spot>();
    lua.Set("spot", spot);
    // The default aim has y = 2, which ends up in watts by way of the base's property. The colour
    // leaves out its alpha and gets 1.
    lua.Run("spot.power = spot.aim.y spot.aim = {x = 5, y = 6} spot.tint = {r = 0, g = 1, b = 0} spot:Rename('Pit')");
    EXPECT_EQ(spot.watts, 2);
    EXPECT_EQ(spot.aim, Vec2(5, 6));
    EXPECT_EQ(spot.tint, (Color{0, 1, 0, 1}));
    Expect({
        {"spot, spot.unknown", "Pit (Spot), nil"},
        {"(function() spot.aim = 'x' end)()", "error: field aim cannot take this string"},
        {"spot.Rename(room)", "error: invalid self to method: Rename"},
    });
}

TEST_F(Binding, EngineObjectsAreWeakAndTheirSlotsAreNeverConfused) {
    const int slots = LuaToAddonMgr::mTranslator->Count();
    const int pushes = Weak::TypeInfo_Weak::weakPush;
    lua.Set("again", room);
    // Pushing the room again makes a second userdata: equal by comparison, yet not the same
    // object.
    Expect({{"again == room, rawequal(again, room)", "true, false"}});
    EXPECT_EQ(Weak::TypeInfo_Weak::weakPush, pushes + 1);

    // From here on the C++ references `room` and `lamp` must not be used; the test goes on with
    // the Lua handles, which have to find nothing.
    DestroyNow(&room);
    Expect({{"echo.object(room), echo.object(again), echo.object(lamp)", "nil, nil, nil"}});
    ExpectTrapped({"lamp:SetWatts(1)"});
    EXPECT_EQ(LuaToAddonMgr::mTranslator->Count(), slots - 2);

    // These take the freed slots, which the stale userdata must neither find nor release.
    lua.Set("hall", GameObject::Create("Hall"));
    lua.Run("halls = {echo.object(hall), echo.object(hall)} assert(not echo.object(lamp)) room, again, lamp = nil");
    // The collection finalises the stale handles. If one of them released its old slot, a hall now
    // living there would be lost.
    lua.Run("collectgarbage() assert(echo.object(hall) and echo.object(halls[1]) and echo.object(halls[2]))");
}

TEST_F(Binding, SharedObjectsLiveAsLongAsTheirUserdata) {
    auto bytes = std::make_shared<ByteArray>("abc");
    const std::weak_ptr<ByteArray> watch = bytes;
    int reference = LUA_NOREF;
    Weak::RefObject_Push(bytes, reference);
    lua_pop(lua.L(), 1);
    // Gives away the last C++ owner, so from now on `watch` shows what Lua holds. The registry
    // reference alone keeps the bytes through the collection, and dropping it frees them at once.
    lua.Set("bytes", std::exchange(bytes, nullptr));
    lua.Run("bytes = nil collectgarbage()");
    EXPECT_FALSE(watch.expired());
    Weak::RefObject_Unref(reference);
    EXPECT_TRUE(watch.expired());
}

TEST_F(Binding, CoroutinesUseTheirOwnStackAndSurviveErrors) {
    // Each binding called in the coroutine has to read its arguments from the coroutine's stack
    // and not from the main one. The last error ends the coroutine, after which the main state
    // must be current again.
    lua.Run(R"(local co = coroutine.wrap(function()
                   coroutine.yield(echo.call(function(n) return echo.i32(n) + 1 end, 41))
                   coroutine.yield(select(2, pcall(echo.fail)))
                   echo.fn(5)
               end)
               assert(co() == 42)
               assert(co():find("[SafeCall] : exception \n", 1, true) == 1)
               assert(not pcall(co)))");
    // The doubled braces are undone once by formatting, while %s goes through as plain text.
    EXPECT_THAT(lua.Eval("echo.fail()"), EndsWith("100%s {0}"));
}

TEST_F(Binding, TypedCallsLogErrorsAndParameterlessOnesThrow) {
    const LuaFunction failing = Make("function() error('boom') end");
    EXPECT_FALSE(RCall<bool>(failing));
    VCall(Make("function() error({}) end"), 1);
    // A function that returns nothing gives no strata, so a conversion error is logged and the
    // default comes back.
    EXPECT_EQ(RCall<WdgtFrameStrata>(Make("function() end")), WdgtFrameStrata{});
    LuaGlobalEvent::m_luaHandlers[7] = failing;
    LuaGlobalEvent::CallEvent(7, "x");
    // Event 8 has no handler and adds no line, which is why four messages are expected.
    LuaGlobalEvent::CallEvent(8);
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(StartsWith("[PCall error]test:1: boom\nstack traceback:"), "[PCall error]Unknown Lua Error",
                            StartsWith("ConverterE : "), StartsWith("failed call lua function : test:1: boom")));
    EXPECT_THROW(MakeDelegateV<>(failing)(), ClientException);
    EXPECT_FALSE(MakeDelegateV<int>({}));

    // A Vec2 reaches Lua as two numbers, so two parameters arrive as three values.
    MakeDelegateV<GameObject&, Vec2>(Make("function(...) got = {...} end"))(room, {3, 4});
    Expect({{"got[1] == room, got[2], got[3]", "true, 3, 4"}});
}

TEST_F(Binding, AScriptOwnsOneEntryOfAWidgetEvent) {
    int others = 0;
    lamp.onSwitch.Add(lamp, [&others] { ++others; });
    lua.Run("assert(lamp.onSwitch)");
    lamp.onSwitch.Invoke();
    // The second assignment replaces the first, or `error` would still be called. The last
    // function removes itself while the event runs.
    lua.Run("calls = 0 lamp.onSwitch = error lamp.onSwitch = function() calls = calls + 1 lamp.onSwitch = nil end");
    lamp.onSwitch.Invoke();
    lamp.onSwitch.Invoke();
    Expect({{"calls", "1"}, {"(function() lamp.onSwitch = 5 end)()", "error: Converter : bad function"}});
    // The C++ entry was called by all three invokes, untouched by what the script did to its own.
    EXPECT_EQ(others, 3);
}

TEST_F(Binding, TablesFromTheClient) {
    const auto table = Make<LuaRgsTableX>("{10, 20, x = 1}");
    EXPECT_EQ(table.Count(), 3);
    EXPECT_THAT((table.ToDictionary<std::string, int>()), ElementsAre(Pair("1", 10), Pair("2", 20), Pair("x", 1)));
    table.Add("x", nullptr);
    table.Add(2, "two");
    EXPECT_FALSE(table.ContainsKey("x"));
    EXPECT_EQ(table.GetValue<std::string>(2), "two");
    EXPECT_EQ(table.GetValue<int>("missing"), 0);
    EXPECT_THROW(table.Add(nullptr, 1), ClientException);
    EXPECT_THROW(table.Add(std::nan(""), 1), ClientException);

    lua.Set("list", LuaRgsTableX::Create(std::vector{"a", "b"}));
    Expect({{"unpack(list)", "a, b"}});

    EXPECT_THAT([] { LuaRgsTableX(nullptr).Count(); }, ThrowsMessage<ClientException>("[LuaRgsTableX] null data"));
    Put(5);
    // luaL_ref pops the 5 it stores, which keeps the stack level and gives a reference to
    // something that is not a table.
    const LuaRgsTableX number(luaL_ref(lua.L(), LUA_REGISTRYINDEX));
    EXPECT_THAT([&] { number.Count(); }, ThrowsMessage<ClientException>("[LuaRgsTableX] bad table type"));
}

}  // namespace
}  // namespace veldrane
