#include "assets/table/UpdateFiles.h"

#include "assets/AssetBundleUri.h"
#include "foundation/FWDebugUtil.h"
#include "platform/core/ClientSettings.h"
#include "platform/core/Error.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/core/ZipArchive.h"

#include <grp.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

namespace veldrane::Orlin {
namespace {

constexpr uint64_t kSignatureBytes = 64;
constexpr uint64_t kMaxFileBytes = INT32_MAX;
// A bundle starts with its own length; a package is a plain container.
constexpr std::string_view kBundleExtension = ".bytes";

// Many systems give each user a group of their own, and let that group write.
bool IsOwnGroup(gid_t id) {
    const passwd* user = getpwuid(geteuid());
    const group* members = getgrgid(id);
    return user && members && user->pw_gid == id && std::string_view(user->pw_name) == members->gr_name &&
           !members->gr_mem[0];
}

bool OthersCanWrite(const std::string& path) {
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0) return true;
    const bool ownedByOther = status.st_uid != geteuid() && status.st_uid != 0;
    return ownedByOther || (status.st_mode & S_IWOTH) || ((status.st_mode & S_IWGRP) && !IsOwnGroup(status.st_gid));
}

std::string ReadAtMost(const std::string& file, uint64_t limit) {
    const std::optional<FileEntry> entry = Files::Stat(file);
    if (!entry) Fail("{} is missing", file);
    if (entry->size > limit) Fail("{} is too large", file);
    return Files::Read(file, limit);
}

const unsigned char* Unsigned(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }

void CheckSignature(std::string_view content, std::string_view signature, std::string_view publicKey) {
    const std::string der = FromBase64(publicKey).value_or("");
    const unsigned char* derStart = Unsigned(der);
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(d2i_PUBKEY(nullptr, &derStart, std::ssize(der)),
                                                                  EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    const bool isKey = key && EVP_PKEY_get_id(key.get()) == EVP_PKEY_ED25519;
    const bool matches =
        isKey && context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
        EVP_DigestVerify(context.get(), Unsigned(signature), signature.size(), Unsigned(content), content.size()) == 1;
    // The queue is shared with whoever uses the library next on this thread.
    ERR_clear_error();
    if (!isKey) Fail("the setting updatePublicKey is no Ed25519 key");
    if (!matches) Fail("its signature does not match");
}

// Throws for a file that fails.
std::string Admit(const std::string& file) {
    const std::filesystem::path path = file;
    const bool isExposed = OthersCanWrite(path.parent_path()) || OthersCanWrite(file);
    const std::string& publicKey = ClientSettings::Get().updatePublicKey;
    if (publicKey.empty()) {
        if (isExposed) Fail("no update key is set, and other users can write to it or its folder");
        FWDebugUtil::LogWarning("update file accepted without a signature, no update key is set : {0}", file);
        return file;
    }

    const std::string content = ReadAtMost(file, kMaxFileBytes);
    CheckSignature(content, ReadAtMost(file + ".sig", kSignatureBytes), publicKey);
    if (!isExposed) return file;

    // Packages and bundles are read piece by piece for the whole run, long after this check.
    const std::string copy = AssetBundleUri::Get().m_dir_cache + "verified/" + path.filename().string();
    AssetBundleUri::VerifyFileDir(copy);
    Files::Replace(copy, content, FileAccess::OwnerOnly);
    return copy;
}

std::optional<ZipArchive> OpenContainer(const std::string& file) {
    try {
        const FileRange range = FileRange::Open(file);
        return file.ends_with(kBundleExtension) ? ZipArchive::OpenSized(range, 0) : ZipArchive(range);
    } catch (const ClientException&) {
        return std::nullopt;
    }
}

// A damaged entry would fail only when it is read, long after the archive's copy could have served in its place. A
// file that does not open at all is left to its opening, which lists it among the sources that failed.
void CheckEntries(const std::string& file) {
    const std::optional<ZipArchive> archive = OpenContainer(file);
    if (!archive) return;
    std::string content;
    for (const ZipEntry& entry : archive->Entries()) {
        content.resize(entry.size);
        archive->Read(entry, content);
    }
}

}  // namespace

std::optional<std::string> VerifiedUpdateFile(const std::string& file) {
    if (!Files::Exists(file)) return std::nullopt;
    try {
        std::string admitted = Admit(file);
        CheckEntries(admitted);
        return admitted;
    } catch (const ClientException& error) {
        FWDebugUtil::LogError("update file refused : {0}, {1}", file, error.what());
        return std::nullopt;
    }
}

}  // namespace veldrane::Orlin
