/*
 * Computes MD5 digests and keyed MD5 codes through OpenSSL and CRC-32 through zlib, and turns a
 * failed OpenSSL call into a thrown error. An MD5 object owns one OpenSSL context, which is
 * started on construction and again after each finish, so the one-call forms simply run a fresh
 * object through append and finish.
 */
#include "foundation/codes/Digests.h"

#include "platform/core/Error.h"
#include "platform/core/Text.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <zlib.h>

namespace veldrane {
namespace {

using Digest = std::array<unsigned char, 16>;

// HMAC reports failure with a null pointer and the EVP calls with 0; both arrive here as false.
void Check(bool succeeded) {
    if (!succeeded) Fail("MD5 is not available");
}

const unsigned char* AsBytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

qv_md5::qv_md5() : ms(EVP_MD_CTX_new(), &EVP_MD_CTX_free) { md5_init(); }

std::string qv_md5::CalcMD5(std::string_view bytes) {
    qv_md5 md5;
    md5.md5_append(bytes);
    return md5.md5_finish();
}

std::string qv_md5::CalcMD5String(std::string_view bytes) { return ToHex(CalcMD5(bytes)); }

void qv_md5::md5_init() { Check(ms && EVP_DigestInit_ex(ms.get(), EVP_md5(), nullptr)); }
void qv_md5::md5_append(std::string_view bytes) { Check(EVP_DigestUpdate(ms.get(), bytes.data(), bytes.size())); }

std::string qv_md5::md5_finish() {
    Digest md5value{};
    Check(EVP_DigestFinal_ex(ms.get(), md5value.data(), nullptr));
    // Finalising ends the context's use until it is initialised again, so this lets the object
    // take the next message at once.
    md5_init();
    return {md5value.begin(), md5value.end()};
}

std::string qv_challengeresponse_md5::hmac_md5(std::string_view bytes) const {
    Digest code{};
    Check(HMAC(EVP_md5(), source.data(), static_cast<int>(source.size()), AsBytes(bytes), bytes.size(), code.data(),
               nullptr));
    return {code.begin(), code.end()};
}

uint32_t qv_crc::crc32(std::string_view bytes, int idx, int size) {
    if (size <= 0) return 0;
    // Subtracting on this side keeps idx + size from overflowing an int. For 10 bytes and a size
    // of 4, the last index allowed is 6.
    if (idx < 0 || idx > std::ssize(bytes) - size)
        Fail("{} bytes from {} are outside the {} given", size, idx, bytes.size());
    return static_cast<uint32_t>(::crc32(0, AsBytes(bytes) + idx, static_cast<uInt>(size)));
}

uint8_t qv_crc::crc8(std::string_view bytes, int idx, int size) {
    const uint32_t crc = crc32(bytes, idx, size);
    // The shifts bind before the XORs, and the cast keeps the low byte: 0x12345678 gives 0x12 ^
    // 0x34 ^ 0x56 ^ 0x78 = 0x08.
    return static_cast<uint8_t>(crc ^ crc >> 8 ^ crc >> 16 ^ crc >> 24);
}

}  // namespace veldrane
