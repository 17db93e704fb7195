// What the client and the scripts need of the device: the game's time base, small files in the data folder, purchase
// records and accounts, the language, identifiers and network probes. Main thread only.
#pragma once

#include "platform/core/Maths.h"
#include "platform/device/SystemInfo.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veldrane {

class qv_gameware {
public:
    // The application archive. The root component sets it as it is created.
    static inline std::string dataPath;

    // ---- Time. The game counts whole seconds from 1970-01-01 08:00:00 on the local wall clock, which is Unix time on
    // a device set to UTC+8.

    static inline int nSvrTimeDiff = 0;
    // Local time minus UTC+8, in seconds; 0 until GetTimeZoneDiffFromGMT8 has run.
    static inline int nLocalTimeDiff = 0;

    // Of a wall-clock reading, in no zone.
    static int DateTimeToInt(std::chrono::system_clock::time_point t);
    static int GetCurTime();
    static int GetTimeZoneDiffFromGMT8();
    // The local time at which the UTC+8 day begins. The minutes have the sign of nLocalTimeDiff.
    static void GetDailyResetTick(int& h, int& m);
    static std::string TimeIntToStr(int n);
    static std::string HM_TimeIntToStr(int n);
    static std::string HMS_TimeIntToStr(int n);
    static std::string YMD_TimeIntToStr(int n);

    // ---- Numbers and lists. Lists are separated by '*', or by ',' in the forms with "dot". An empty item is 0, and
    // one that is no number throws.

    // Truncated to n decimals.
    static float FixFloat(float f, int n);
    static Vec3 FixVector3(const Vec3& v, int n);
    static std::string_view cast_0(std::string_view s) { return s.empty() ? "0" : s; }
    static std::vector<std::string> load_string(std::string_view s);
    static std::vector<std::string> load_string_dot(std::string_view s);
    static std::vector<int> load_int(std::string_view s);
    static std::vector<int> load_int_dot(std::string_view s);
    // An item may stand in parentheses.
    static std::vector<float> load_float(std::string_view s);

    // ---- Text and bytes.

    // The bytes before the first zero.
    static std::string_view StrAdd0(std::string_view b) { return b.substr(0, b.find('\0')); }
    static std::string BytesToStr(std::string_view b) { return std::string(StrAdd0(b)); }
    // Every byte, letters and digits too.
    static std::string UrlEncode(std::string_view s);
    static std::string Md5Sum(std::string_view s);
    static bool IsNumOrLetter(std::string_view s);
    // The least significant byte first.
    static std::string IPToStr(uint32_t n);
    static uint16_t NToH(uint16_t port);
    // Base64 of a zlib stream.
    static std::string StrCompress(std::string_view s);
    // Empty when the bytes do not inflate. Throws for a text that is not Base64.
    static std::string StrUncompress(std::string_view s);
    static bool json_decompress(std::string_view src, std::string& buf);

    // ---- Files, by names relative to the data folder. They throw on a file error unless their result reports it.

    // With a final slash.
    static std::string GetCachePath();
    static bool isPC() { return false; }
    // The path is used as it is. None when the folder cannot be made.
    static std::optional<std::string> EnsureExistsPath(const std::string& path);
    static void EnsureUserPath();
    static void EnsureBillPath();
    static void EnsureLangPath(const std::string& name);
    static bool CacheFileIsExists(const std::string& file);
    static bool CopyCacheFile(const std::string& from, const std::string& to);
    static void WriteAllBytes(const std::string& name, std::string_view bytes);
    // An enciphered file can be read by its owner only.
    static void WriteFile(const std::string& name, std::string_view text, bool compress, bool cipher);
    // Up to the first zero byte. Empty for a missing file and for one that does not inflate.
    static std::string ReadFile(const std::string& name, bool compress, bool cipher);
    static void DeleteFile(const std::string& name);
    // In place, under the key of the settings.
    static void Cipher(std::string& bytes, bool encrypt);

    // ---- Purchase records, one file each in the folder "bill". A name that is not a plain file name stores nothing,
    // reads as empty and deletes nothing.

    // The second of a payload's four fields; empty when there are fewer, or when it cannot name a record.
    static std::string BillKey(std::string_view payload);
    // Stores the payload under its key, and answers that.
    static std::string AddBill(std::string_view payload);
    static void WriteBill(const std::string& name, std::string_view text, bool compress, bool cipher);
    static std::string ReadBill(const std::string& name, bool compress, bool cipher);
    static void DeleteBill(const std::string& name);
    // Raises "IAP_RST_RESTORE" for every record, and deletes those that are malformed.
    static void CheckBill();

    // ---- Accounts.

    struct Account {
        std::string name;
        std::string password;
        bool operator==(const Account&) const = default;
    };
    static constexpr std::string_view m_tag = "##|no_va|##";
    // The most recently used first. None until the file has been read.
    static inline std::optional<std::vector<Account>> m_acct;

    static void ReadAcct();
    // The path is "user/acct.txt" or "user/guest.txt"; any other is ignored. The folder must exist.
    static void WriteAcct(const std::string& path, const std::string& acct, const std::string& pass);

    // ---- The device.

    static const std::string& GetDeviceID();
    static int GetPhoneType() { return 20000; }
    static std::string DeviceIdForAdmob();
    // "1-" and the advertising id, or else "3-" and the device's.
    static std::string DeviceIMEI();
    static SystemLanguage GetSystemLanguage() { return SystemInfo::language; }
    // The game's own codes, not those of any standard: "en", "zh", "cht", "jp", "kor"...
    static std::string_view GetCurLang();

    // "url ADDRESS", "qrl ADDRESS" (and quit), "cmd object,method[,data]" or "apicmd command[,parameter]".
    static void doStrCmd(std::string_view line);
    static void SendMessage(std::string_view objName, std::string_view method, std::string_view data = {});

    // ---- The network. All of these block.

    struct IcmpPacket {
        uint8_t Type = 0;
        uint8_t SubCode = 0;
        uint16_t CheckSum = 0;
        uint16_t Identifier = 0;
        uint16_t SequenceNumber = 0;
        std::string Data;
    };
    // The number of bytes, or -1 when that is not `size`.
    static int Serialize(const IcmpPacket& packet, std::string& buffer, int size, int dataLength);
    static uint16_t checksum(std::span<const uint16_t> words, int count);

    // The host itself when it is an address, else its first IPv4 address; empty when it has none.
    static std::string gethostip(const std::string& host);
    // Any one of the host's addresses that is known within four seconds.
    static std::optional<std::string> GetAddressFromHost(const std::string& host);
    static std::string GetIPFromHost(const std::string& host) { return GetAddressFromHost(host).value_or(""); }

    // Each answers milliseconds, or a negative number for a failure, and takes its time-out in milliseconds.
    // For "name:port". Throws when the port is not a number.
    static int MyPingByUDP(std::string_view host, int timeout);
    // These two throw when the system does not allow them.
    static int MyPing(const std::string& host, int timeout);
    static int Ping(const std::string& ip, int timeout);
};

}  // namespace veldrane
