// MD5 (RFC 1321), HMAC-MD5 (RFC 2104) and CRC-32, for peers and files that ask for them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace veldrane {

class qv_md5 {
public:
    qv_md5();

    // The 16 bytes of the digest, or its 32 lower-case hexadecimal digits.
    static std::string CalcMD5(std::string_view bytes);
    static std::string CalcMD5String(std::string_view bytes);
    static std::string digest(std::string_view bytes) { return CalcMD5(bytes); }
    static std::string digest_str(std::string_view bytes) { return CalcMD5String(bytes); }

    // A digest in steps. A new object, and one that has finished, is ready for the first bytes.
    void md5_init();
    void md5_append(std::string_view bytes);
    std::string md5_finish();

private:
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> ms;
};

class qv_challengeresponse_md5 {
public:
    explicit qv_challengeresponse_md5(std::string key) : source(std::move(key)) {}

    std::string hmac_md5(std::string_view bytes) const;
    std::string digest(std::string_view bytes) const { return hmac_md5(bytes); }

private:
    std::string source;
};

class qv_crc {
public:
    // Of `size` bytes from `idx` on; 0 when `size` is not above 0. Throws for a range outside the bytes.
    static uint32_t crc32(std::string_view bytes, int idx, int size);
    // Its four bytes folded into one.
    static uint8_t crc8(std::string_view bytes, int idx, int size);
};

}  // namespace veldrane
