/*
 * Streams a file through OpenSSL's EVP digest chunk by chunk and renders the result as hex text.
 * The inner function throws on failure; the public one logs the exception and returns empty text
 * instead.
 */
#include "framework/reflection/md5_utils.h"

#include "engine/log/log.h"

#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>
#include <vector>

namespace framework::MD5Utils {

namespace {

std::string hashFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("Could not open " + path);
    }
    // Owns the context, so each throw below still frees it.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 unavailable");
    }
    std::vector<char> buffer(64 * 1024);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read usually comes up short and fails the stream, so gcount tells what to hash:
        // 100000 bytes arrive as 65536, then 34464.
        if (in.gcount() > 0 && EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<std::size_t>(in.gcount())) != 1) {
            throw std::runtime_error("MD5 failed on " + path);
        }
    }
    // End of file also ends the loop; only badbit means a read error.
    if (in.bad()) {
        throw std::runtime_error("Could not read " + path);
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) {
        throw std::runtime_error("MD5 failed on " + path);
    }
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // Zero-padded, so byte 10 gives "0A".
        hex += fmt::format("{:02X}", digest[i]);
    }
    return hex;
}

} // namespace

std::string GetMD5HashFromFile(const std::string& path) {
    try {
        return hashFile(path);
    } catch (const std::exception& e) {
        engine::log::exception(e);
        return {};
    }
}

} // namespace framework::MD5Utils
