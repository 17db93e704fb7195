#include "app/device/qv_gameware.h"
#include "app/device/qv_zlib.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/codes/Cipher.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/core/Application.h"
#include "platform/core/ClientSettings.h"
#include "platform/core/Error.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"

#include <zlib.h>

namespace veldrane {
namespace {

constexpr std::string_view kBillFolder = "bill";
constexpr std::string_view kUserFolder = "user";
constexpr std::string_view kAccountFile = "user/acct.txt";
constexpr std::string_view kGuestFile = "user/guest.txt";
constexpr size_t kRecentAccounts = 3;
constexpr int kPlainSizeStep = 128;

std::string DataFile(std::string_view name) { return qv_gameware::GetCachePath() + std::string(name); }

// A record's key names a file of the folder and nothing else.
bool IsRecordName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == name.npos;
}

std::string BillFile(std::string_view name) { return "bill/" + std::string(name); }

// A payload's four fields: the last one runs to its end, blanks and all. None for fewer.
std::optional<std::array<std::string_view, 4>> PayloadFields(std::string_view payload) {
    std::array<std::string_view, 4> fields;
    for (size_t i = 0; i + 1 < fields.size(); ++i) {
        const size_t blank = payload.find(' ');
        if (blank == std::string_view::npos) return std::nullopt;
        fields[i] = payload.substr(0, blank);
        payload.remove_prefix(blank + 1);
    }
    fields.back() = payload;
    return fields;
}

std::string Compress(std::string_view bytes) {
    std::string out(compressBound(static_cast<uLong>(bytes.size())), '\0');
    const int length = qv_zlib::compress(bytes, out, qv_zlib::kDefaultLevel);
    if (length <= 0) Fail("zlib could not compress {} bytes (status {})", bytes.size(), length);
    out.resize(static_cast<size_t>(length));
    return out;
}

// Empty for what is no whole stream.
std::string Uncompress(std::string_view bytes) {
    const int size = qv_zlib::getplainsize(bytes, kPlainSizeStep);
    if (size <= 0) return {};
    std::string plain(static_cast<size_t>(size), '\0');
    if (qv_zlib::uncompress(bytes, plain) < 1) return {};
    return plain;
}

std::vector<qv_gameware::Account> ParseAccounts(std::string_view text) {
    std::vector<qv_gameware::Account> accounts;
    while (!text.empty()) {
        // Up to and with the line feed, as the file was written.
        const size_t feed = text.find('\n');
        const std::string_view raw = feed == std::string_view::npos ? text : text.substr(0, feed + 1);
        text.remove_prefix(raw.size());
        const std::string line = ReplaceAll(ReplaceAll(raw, "\r\n", ""), "\n", "");
        const std::vector<std::string_view> fields = Split(line, qv_gameware::m_tag);
        if (fields.front().empty()) continue;
        accounts.push_back({std::string(fields[0]), fields.size() > 1 ? std::string(fields[1]) : std::string()});
    }
    return accounts;
}

}  // namespace

// ---- Files.

std::string qv_gameware::GetCachePath() { return Application::persistentDataPath + "/"; }

std::optional<std::string> qv_gameware::EnsureExistsPath(const std::string& path) {
    try {
        Files::MakeFolder(path);
        return path;
    } catch (const ClientException& error) {
        FWDebugUtil::Exception(error);
        return std::nullopt;
    }
}

void qv_gameware::EnsureUserPath() { Files::MakeFolder(DataFile(kUserFolder)); }

void qv_gameware::EnsureBillPath() { Files::MakeFolder(DataFile(kBillFolder)); }

void qv_gameware::EnsureLangPath(const std::string& name) { Files::MakeFolder(DataFile(name)); }

bool qv_gameware::CacheFileIsExists(const std::string& file) { return Files::Exists(DataFile(file)); }

bool qv_gameware::CopyCacheFile(const std::string& from, const std::string& to) {
    const std::string source = DataFile(from);
    const std::string target = DataFile(to);
    try {
        Files::Replace(target, Files::Read(source));
        return true;
    } catch (const ClientException& error) {
        FWDebugUtil::LogNote("Copy from:{0}, to:{1} FAIL! ,{2}", source, target, error.what());
        return false;
    }
}

void qv_gameware::WriteAllBytes(const std::string& name, std::string_view bytes) {
    Files::Replace(DataFile(name), bytes);
}

// Compressed first and then enciphered; ReadFile undoes the two the other way round.
void qv_gameware::WriteFile(const std::string& name, std::string_view text, bool compress, bool cipher) {
    std::string bytes = compress ? Compress(text) : std::string(text);
    if (cipher && !bytes.empty()) Cipher(bytes, true);
    Files::Replace(DataFile(name), bytes, cipher ? FileAccess::OwnerOnly : FileAccess::Default);
}

std::string qv_gameware::ReadFile(const std::string& name, bool compress, bool cipher) {
    const std::string file = DataFile(name);
    if (!Files::Exists(file)) return {};
    std::string bytes = Files::Read(file);
    if (cipher && !bytes.empty()) Cipher(bytes, false);
    if (compress) bytes = Uncompress(bytes);
    return BytesToStr(bytes);
}

void qv_gameware::DeleteFile(const std::string& name) { Files::Delete(DataFile(name)); }

void qv_gameware::Cipher(std::string& bytes, bool encrypt) {
    qv_csm::resetMapping();
    // The cipher moves its key on as it goes, so it gets a copy.
    std::string key = ClientSettings::Get().fileCipherKey;
    if (encrypt) {
        qv_csm::encode2(bytes, key);
    } else {
        qv_csm::decode2(bytes, key);
    }
}

// ---- Purchase records.

std::string qv_gameware::BillKey(std::string_view payload) {
    const auto fields = PayloadFields(payload);
    if (!fields || !IsRecordName((*fields)[1])) return {};
    return std::string((*fields)[1]);
}

std::string qv_gameware::AddBill(std::string_view payload) {
    std::string key = BillKey(payload);
    if (!key.empty()) WriteBill(key, payload, false, true);
    return key;
}

void qv_gameware::WriteBill(const std::string& name, std::string_view text, bool compress, bool cipher) {
    if (!IsRecordName(name)) return FWDebugUtil::LogError("refused to write the record \"{0}\"", name);
    EnsureBillPath();
    WriteFile(BillFile(name), text, compress, cipher);
}

std::string qv_gameware::ReadBill(const std::string& name, bool compress, bool cipher) {
    if (!IsRecordName(name)) return {};
    return ReadFile(BillFile(name), compress, cipher);
}

void qv_gameware::DeleteBill(const std::string& name) {
    if (!IsRecordName(name)) return FWDebugUtil::LogError("refused to delete the record \"{0}\"", name);
    DeleteFile(BillFile(name));
}

// The folder is listed first: the scripts may delete records while they hear of others. A record that cannot be read
// stays for the next check; only one that was read and found malformed goes.
void qv_gameware::CheckBill() {
    // A folder that is not there and cannot be made, as in a data folder that cannot be written to, holds no records.
    try {
        EnsureBillPath();
    } catch (const ClientException&) {
        if (!Files::FolderExists(DataFile(kBillFolder))) return;
        throw;
    }
    for (const FileEntry& entry : Files::List(DataFile(kBillFolder))) {
        if (entry.isFolder) continue;
        FWDebugUtil::LogNote(entry.name);
        std::string text;
        try {
            text = ReadBill(entry.name, false, true);
            const auto fields = PayloadFields(text);
            if (text.empty() || !fields || (*fields)[1] != entry.name) {
                DeleteBill(entry.name);
                continue;
            }
        } catch (const ClientException& error) {
            FWDebugUtil::Exception(error, Format("the record {0} could not be checked", entry.name));
            continue;
        }
        K2UI2DParent::CallOnEvent("IAP_RST_RESTORE", entry.name, text);
    }
}

// ---- Accounts.

// The list changes only once the file has been read: after a read error, a later write must not start from nothing.
void qv_gameware::ReadAcct() {
    const std::string text = ReadFile(std::string(kAccountFile), false, true);
    m_acct = ParseAccounts(text);
    if (!text.empty()) return;
    // The guest's file is read, and its name stays out of the list.
    ReadFile(std::string(kGuestFile), false, true);
}

void qv_gameware::WriteAcct(const std::string& path, const std::string& acct, const std::string& pass) {
    std::string content;
    if (path == kGuestFile) {
        if (!acct.empty()) content = acct + std::string(m_tag);
    } else if (path == kAccountFile) {
        // Rewriting from an empty list would lose the stored accounts.
        if (!m_acct) ReadAcct();
        std::vector<Account>& accounts = *m_acct;
        if (const auto same = std::ranges::find(accounts, acct, &Account::name); same != accounts.end()) {
            accounts.erase(same);
        }
        accounts.insert(accounts.begin(), {acct, pass});
        if (accounts.size() > kRecentAccounts) accounts.resize(kRecentAccounts);
        for (const Account& account : accounts) {
            if (&account != accounts.data()) content += "\r\n";
            content += account.name + std::string(m_tag) + account.password;
        }
    } else {
        return;
    }
    WriteFile(path, content, false, true);
}

}  // namespace veldrane
