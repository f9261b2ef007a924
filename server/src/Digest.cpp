/*
 * Hashes a text with OpenSSL's SHA-1 and writes the digest as lowercase hex, 40 digits, or "" when
 * hashing fails.
 */
#include "zrserver/Digest.h"

#include <openssl/evp.h>

#include <cstdio>

namespace zrserver {

std::string sha1Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr) != 1)
        return "";
    std::string hex;
    // Two hex digits and the terminating zero.
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

} // namespace zrserver
