/*
 * Checks the message layer: the msger helpers that write numbers, split bytes into nibbles and
 * encode ranges in place, and the qv_callback2 registry that calls Lua functions by command. The
 * cipher tests go by round trips and by comparing two ways to the same result, not by fixed cipher
 * bytes. Keys are passed by reference and may change with a message, so sender and receiver each
 * need a copy and must handle the messages in the same order. The callback test hands its
 * functions over on the Lua stack.
 */
#include "app/idle/msger.h"
#include "app/idle/qv_callback2.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"

#include <numeric>

namespace veldrane::test {
namespace {

using Bytes = msger::Bytes;
using testing::ElementsAre;

Bytes Of(std::string_view text) { return {text.begin(), text.end()}; }

TEST(MessageLayer, TablesAreInversePermutations) {
    // Getting all 256 values back proves that no two share an entry in m_e, so m_e is a
    // permutation and m_d its inverse.
    for (int x = 0; x < 256; ++x) EXPECT_EQ(msger::m_d[msger::m_e[x]], x);
    EXPECT_NE(msger::m_e, msger::m_d);
}

TEST(MessageLayer, WritersAreLittleEndianAndChecked) {
    Bytes bytes(8);
    // The low byte comes first, and bits that do not fit are cut: 0xABCDEF as a short leaves EF
    // CD, and 0x1FF as a byte leaves FF.
    msger::WriteInt(0, 0x01020304, bytes);
    msger::WriteShort(4, 0xABCDEF, bytes);
    msger::WriteByte(6, 0x1FF, bytes);
    EXPECT_THAT(bytes, ElementsAre(4, 3, 2, 1, 0xEF, 0xCD, 0xFF, 0));
    msger::WriteBytes(Of("xy"), 6, bytes);
    EXPECT_EQ(bytes[7], 'y');
    // The buffer has eight bytes. An int at 5 would need byte 8, a byte at 8 is one past the end,
    // three bytes at 6 also reach byte 8, and -1 lies before the start.
    for (const auto& write : std::initializer_list<std::function<void()>>{
             [&] { msger::WriteInt(5, 0, bytes); }, [&] { msger::WriteShort(-1, 0, bytes); },
             [&] { msger::WriteByte(8, 0, bytes); }, [&] { msger::WriteBytes(Of("abc"), 6, bytes); }}) {
        EXPECT_THROW(write(), ClientException);
    }
}

TEST(MessageLayer, NibblesSplitHighFirstAndJoinBack) {
    // Start 1 and count 2 skip 0x12; 0xAB then gives A before B.
    EXPECT_THAT(msger::bit8_to_bit4array_with_idx(Of("\x12\xAB\xCD"), 1, 2), ElementsAre(0xA, 0xB, 0xC, 0xD));
    EXPECT_EQ(msger::bit4_to_bit8array(msger::bit8_to_bit4array(Of("hello"))), Of("hello"));
    // Start 1 plus count 2 makes 3, past the two bytes given.
    EXPECT_THROW(msger::bit8_to_bit4array_with_idx(Of("ab"), 1, 2), ClientException);
}

TEST(MessageLayer, DecodingUndoesEncodingForAnyDataAndKey) {
    Bytes everyByte(256);
    std::iota(everyByte.begin(), everyByte.end(), 0);
    for (const Bytes& data : {Of("a"), Of("hello, room"), everyByte}) {
        for (const Bytes& key : {Of("k"), Of("a longer key"), everyByte}) {
            Bytes cipher = data;
            Bytes encodeKey = key;
            msger::encode2(cipher, encodeKey, false);
            // With the last argument false, the key has to come back unchanged.
            EXPECT_EQ(encodeKey, key);
            // A very short message may happen to encode to itself, so only longer ones have to
            // differ.
            if (data.size() > 2) EXPECT_NE(cipher, data);
            Bytes decodeKey = key;
            msger::decode2(cipher, decodeKey, false);
            EXPECT_EQ(cipher, data);

            // Changing keys: both ends move to the same next key, and keep agreeing.
            for (int message = 0; message < 3; ++message) {
                Bytes sent = data;
                msger::encode2(sent, encodeKey, true);
                msger::decode2(sent, decodeKey, true);
                EXPECT_EQ(sent, data);
                EXPECT_EQ(encodeKey, decodeKey);
            }
            // Without this check, two ends that never changed their keys would also agree.
            EXPECT_NE(encodeKey, key);
        }
    }
}

TEST(MessageLayer, RangesKeysAndClientIndexes) {
    Bytes framed = Of("head:payload");
    const Bytes original = framed;
    // Start 5 and length 7 cover "payload" up to the end of the twelve bytes, and the five bytes
    // of "head:" stay readable.
    msger::encode2_easy(framed, 5, 7);
    EXPECT_EQ(Bytes(framed.begin(), framed.begin() + 5), Of("head:"));
    msger::decode2_easy(framed, 5, 7);
    EXPECT_EQ(framed, original);

    Bytes byClidx = original;
    Bytes byKey = original;
    Bytes key(msger::m_d.begin(), msger::m_d.end());
    // A client index is an offset into m_d, from which eight bytes serve as the key. Index 40
    // therefore matches the call below, which passes m_d as the key with offset 40 and length 8.
    msger::encode2_with_clidx(byClidx, 0, 12, 40);
    msger::encode2_with_idx(byKey, 0, 12, key, 40, 8, false);
    EXPECT_EQ(byClidx, byKey);
    // The last valid index: 248 + 8 is 256, the size of the table. Both 249 and -1 have to throw,
    // as checked below.
    msger::encode2_with_clidx(byClidx, 0, 12, 248);

    // A changed key is written from byte 0, whatever its offset.
    Bytes offsetKey = Of("xxkeykey");
    Bytes data = Of("data");
    // The key range is bytes 2 to 7, "keykey". The six new bytes go to 0 to 5, so the old "ey" in
    // bytes 6 and 7 survives; writing at offset 2 would have covered it.
    msger::encode2_with_idx(data, 0, 4, offsetKey, 2, 6, true);
    EXPECT_EQ(Bytes(offsetKey.begin() + 6, offsetKey.end()), Of("ey"));

    Bytes empty;
    // Empty data is accepted even when the key is to change, while an empty key is refused below.
    msger::encode2(empty, key, true);
    Bytes noKey;
    for (const auto& call : std::initializer_list<std::function<void()>>{
             [&] { msger::encode2_with_clidx(byClidx, 0, 12, 249); },
             [&] { msger::encode2_with_clidx(byClidx, 0, 12, -1); }, [&] { msger::encode2(data, noKey, false); },
             [&] { msger::decode2(data, noKey, false); },
             [&] { msger::encode2_with_idx(data, 2, 3, key, 0, 8, false); },
             [&] { msger::decode2_with_idx(data, 0, 4, key, 250, 8, false); }}) {
        EXPECT_THROW(call(), ClientException);
    }
}

TEST(MessageLayer, TheSelfTestLogsTheRoundTrip) {
    LogCapture log;
    msger::Test("hi", "unused");
    const std::vector<std::string> lines = log.TakeNotes();
    // Stops the test before the indexes below could run past the end. The second line is left
    // uncompared.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "before en:hi");
    EXPECT_EQ(lines[2], "after de:hi");
    EXPECT_EQ(lines[3], "str:hi");
}

TEST(MessageLayer, CallbacksByCommandKeepTheFirstName) {
    LogCapture log;
    LuaHost lua;
    EventCapture events;
    qv_callback2 callbacks;
    lua.Run("calls = {}");
    // Defines kFunction anew, pushes it and registers it from the top of the Lua stack; the guard
    // then restores the stack. The body runs after the call has been recorded, so a function that
    // fails still shows up in calls.
    const auto set = [&](int cmd, std::string_view name, std::string_view body) {
        lua.Run(fmt::format("kFunction = function(...) calls[#calls + 1] = '{}:' .. table.concat({{...}}, ',') {} end",
                            name, body));
        const LuaStackGuard guard(lua.L());
        RawGetField(lua.L(), LUA_GLOBALSINDEX, "kFunction");
        callbacks.SetOnCallBack(2, cmd, -1, name);
    };
    EXPECT_EQ(qv_callback2::MakeEventName(2, 57), 0x20039u);
    // The first number fills the high 16 bits and the second the low ones: 2 and 57 (0x39) give
    // 0x20039. Of -1 only the low 16 bits are kept, so it cannot spill over.
    EXPECT_EQ(qv_callback2::MakeEventName(-1, 0), 0xFFFF0000u);

    set(57, "first", "");
    set(57, "second", "");
    callbacks.InvokeCallBack(2, 57, 9, Of("ab"));
    set(57, "first", "error('broken')");
    callbacks.InvokeCallBack(2, 57, 1, {});
    // The command is held under "first", so removing it by another name changes nothing.
    callbacks.RemoveCallBack(2, 57, 0, "second");
    callbacks.InvokeCallBack(2, 58, 1, {});
    // The function named second never ran, but setting "first" again did replace its function: the
    // second call is recorded and then raises the error, which is logged and not thrown. Empty
    // data adds nothing after the third value.
    EXPECT_EQ(lua.Eval("table.concat(calls, ' ')"), "first:2,57,9,ab first:2,57,1");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::StartsWith("failed call lua function : ")));

    callbacks.RemoveCallBack(2, 57, 0, "first");
    EXPECT_TRUE(callbacks.callBackMapLua.empty());
    lua.Run("kNumber = 5");
    const LuaStackGuard guard(lua.L());
    RawGetField(lua.L(), LUA_GLOBALSINDEX, "kNumber");
    // The value on top of the stack has to be a function, and even a function is refused under an
    // empty name.
    EXPECT_THROW(callbacks.SetOnCallBack(1, 1, -1, "x"), ScriptError);
    RawGetField(lua.L(), LUA_GLOBALSINDEX, "print");
    EXPECT_THROW(callbacks.SetOnCallBack(1, 1, -1, ""), ScriptError);

    // Only two of these five numbers raise an event; the others pass without one.
    for (const int msg : {11, 4, 33, 30, -1}) qv_callback2::InvokeSignalS(msg, "");
    EXPECT_THAT(events.Take(), ElementsAre("STATUS_GATE_CON_OK", "STATUS_ROOM_WORKING"));
}

}  // namespace
}  // namespace veldrane::test
