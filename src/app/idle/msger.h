// The pieces of a binary message layer for a game server with gate, home and room services: header layout, command
// and status numbers, little-endian writers and a nibble-substitution cipher. No transport uses them yet. Offsets and
// lengths are checked: one outside its array throws.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veldrane {

class msger {
public:
    using Bytes = std::vector<uint8_t>;

    // Byte offsets in a message; a field reaches to the next one.
    static constexpr int _pos_len = 0;
    static constexpr int _pos_mask = 4;
    static constexpr int _pos_type = 5;
    static constexpr int _pos_clidx = 6;
    static constexpr int _pos_cmd = 10;
    static constexpr int _pos_param = 12;
    static constexpr int _pos_seq0 = 16;
    static constexpr int _pos_t = 20;
    static constexpr int _pos_seq = 24;
    static constexpr int _pos_crc = 28;
    static constexpr int _pos_data = 32;
    static constexpr int _hdrlen = 32;
    static constexpr int _hdr_en_len = 12;

    // Flags of the mask byte.
    static constexpr int mask_t_encrypt = 1;
    static constexpr int mask_t_compress = 2;
    static constexpr int mask_t_intersvr = 4;
    static constexpr int mask_t_no_encrypt = 16;

    enum class MASK_TYPE : int {
        mask_t_encrypt = 1,
        mask_t_compress = 2,
        mask_t_intersvr = 4,
        mask_t_no_encrypt = 16,
        mask_t_min_head = 32,
    };
    enum class CMD : uint8_t { CONTROL_OUT_STATUS = 1 };
    enum class CMD_SOURCE : uint8_t { SOURCE_NONE, SOURCE_GATE, SOURCE_HOME, SOURCE_ROOM };
    enum class STATUS : int {
        STATUS_CONNECTFAIL = -1,
        STATUS_NOTING = 0,
        STATUS_CONNECTING = 1,
        STATUS_DROPPED = 2,
        STATUS_WORKING = 4,
        STATUS_GATE_CON_ING = 10,
        STATUS_GATE_CON_OK = 11,
        STATUS_GATE_CON_FAILED = 12,
        STATUS_GATE_DROPPED = 13,
        STATUS_HOME_CON_ING = 20,
        STATUS_HOME_CON_OK = 21,
        STATUS_HOME_CON_FAILED = 22,
        STATUS_HOME_DROPPED = 23,
        STATUS_ROOM_WORKING = 30,
        STATUS_ROOM_FAILED = 31,
        STATUS_ROOM_DROPPED = 32,
    };

    // Towards the server.
    enum class eCTS : int {
        empty = 0,
        login_gate = 1,
        get_home_list = 2,
        get_cfg = 3,
        agree_service = 4,
        login_home = 10,
        relogin_home = 11,
        room_verify = 50,
        room_select_req = 51,
        room_ready_req = 52,
        room_start_req = 53,
        room_pause_req = 54,
        room_command = 55,
        room_touch = 56,
        room_msg = 57,
        room_progress = 58,
        room_fight_result = 59,
        room_visit_verify = 60,
        room_end_fight_req = 61,
        room_ping = 70,
        acct_charlist = 101,
        acct_create = 102,
        get_char_info = 103,
        acct_tranning = 104,
        reset_nickname = 105,
        reset_title = 106,
        fight_teach = 107,
        system_boot = 108,
        close_boot = 109,
        get_other_charinfo = 110,
        clear_cd = 111,
        pvp_quick_reg = 1030,
        pvp_quick_unreg = 1031,
        pvp_qr_reg = 1032,
        pvp_qr_confirm = 1033,
        pvp_quick_confim = 1034,
        pvp_elo_reg = 1035,
        pvp_elo_unreg = 1036,
        pvp_elo_rank = 1037,
        pvp_elo_result = 1038,
        pvp_get_video_list = 1039,
        pvp_get_video = 1040,
    };

    // From the server.
    enum class eSTC : int {
        empty = 0,
        login_gate_rsp = 1,
        get_home_list_rsp = 2,
        get_cfg_rsp = 3,
        system_notify = 5,
        con_home_ok = 9,
        login_home_rsp = 10,
        relogin_home_rsp = 11,
        kick = 20,
        room_connect = 50,
        room_verify_res = 51,
        room_in = 52,
        room_out = 53,
        room_select = 54,
        room_all_ready = 55,
        room_all_start = 56,
        room_pause = 57,
        room_command = 58,
        room_sync = 59,
        room_ping = 60,
        room_touch = 61,
        room_msg = 62,
        room_progress = 63,
        room_fight_result = 64,
        room_refresh_prop = 65,
        room_nearby_found = 90,
        room_nearby_lost = 91,
        room_nearby_apply = 92,
        room_nearby_error = 93,
        acct_charlist = 101,
        acct_create = 102,
        get_char_info = 103,
        acct_tranning = 104,
        reset_nickname = 105,
        reset_title = 106,
        fight_teach = 107,
        system_boot = 108,
        close_boot = 109,
        get_other_charinfo = 110,
        clear_cd = 111,
        notice = 112,
        pvp_alloc_ok = 990,
        pvp_visit_ok = 991,
        pvp_quick_reg_res = 1030,
        pvp_quick_unreg_res = 1031,
        pvp_quick_match_res = 1032,
        pvp_qr_reg_res = 1033,
        pvp_qr_confirm_res = 1034,
        pvp_qr_match_res = 1035,
        pvp_quick_confirm_res = 1036,
        pvp_elo_reg_res = 1037,
        pvp_elo_unreg_res = 1038,
        pvp_elo_rank_res = 1039,
        pvp_elo_pre_result = 1040,
        pvp_elo_result = 1041,
        pvp_elo_match = 1042,
        pvp_get_video_list_res = 1043,
        pvp_get_video = 1044,
    };

    struct logic_cmd_t {
        int cmdType = 0;
        int logicCmd = 0;
        int param = 0;
        std::string jsonData;
        Bytes byteData;
    };
    struct mt_sendcmd_t {
        CMD_SOURCE netType = CMD_SOURCE::SOURCE_NONE;
        logic_cmd_t cmd;
    };
    struct mt_netcmd_t {
        int cmdType = 0;
        int err = 0;
    };
    struct mt_msgcmd_t {
        CMD_SOURCE netType = CMD_SOURCE::SOURCE_NONE;
        std::any cmd;
    };

    // The cipher's substitution and its inverse, which is also the default key.
    static const std::array<uint8_t, 256> m_e;
    static const std::array<uint8_t, 256> m_d;

    // ---- Writers, least significant byte first.

    static void WriteInt(int offset, uint32_t value, std::span<uint8_t> bytes);
    static void WriteShort(int offset, uint32_t value, std::span<uint8_t> bytes);
    static void WriteByte(int offset, uint32_t value, std::span<uint8_t> bytes);
    static void WriteBytes(std::span<const uint8_t> source, int offset, std::span<uint8_t> target);
    // Whole seconds since 1970 in UTC.
    static uint32_t GetTime();

    // ---- Nibbles: each byte becomes its high nibble, then its low one.

    static Bytes bit8_to_bit4array_with_idx(std::span<const uint8_t> bytes, int idx, int len);
    static Bytes bit8_to_bit4array(std::span<const uint8_t> bytes);
    static void bit4_to_bit8array_nonew(std::span<const uint8_t> nibbles, std::span<uint8_t> result, int idx);
    static Bytes bit4_to_bit8array(std::span<const uint8_t> nibbles);

    // ---- The cipher. One pass substitutes overlapping nibble pairs, wrapping round, with the key moving on a byte a
    // step; the data gets two passes. With `change_key` both ends derive the next key from the enciphered bytes, which
    // is written over the key array from its first byte on.

    static void _4bit_encode(std::span<uint8_t> src, std::span<const uint8_t> key);
    static void _4bit_decode(std::span<uint8_t> src, std::span<const uint8_t> key);
    static void encode2_with_idx(std::span<uint8_t> dat, int idx, int len, std::span<uint8_t> key, int kidx, int klen,
                                 bool change_key);
    static void encode2(std::span<uint8_t> dat, std::span<uint8_t> key, bool change_key);
    static void encode2_easy(std::span<uint8_t> dat, int idx, int len);
    // The key is the 8 bytes of m_d from `clidx` on.
    static void encode2_with_clidx(std::span<uint8_t> dat, int idx, int len, int clidx);
    static void decode2_with_idx(std::span<uint8_t> dat, int idx, int len, std::span<uint8_t> key, int kidx, int klen,
                                 bool change_key);
    static void decode2(std::span<uint8_t> dat, std::span<uint8_t> key, bool change_key);
    static void decode2_easy(std::span<uint8_t> dat, int idx, int len);

    // Logs a round trip of the text through the cipher. The key text is not used.
    static void Test(std::string_view dat, std::string_view key);
};

}  // namespace veldrane
