/*
 * Makes player secrets, digests them and checks a presented secret against a stored digest. The
 * caller hands out NewSecret's text and stores SecretDigest's bytes, which SecretMatches later
 * recomputes and compares.
 */
#include "server/src/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/random.h>

#include <algorithm>
#include <stdexcept>

namespace inkserver {

std::string NewSecret()
{
    unsigned char bytes[32];
    std::size_t got = 0;
    // getrandom may return fewer bytes than asked, so the loop goes on from where it stopped.
    while (got < sizeof bytes) {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) throw std::runtime_error("no random bytes for a secret");
        got += static_cast<std::size_t>(n);
    }
    static const char* kHex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        // High half first: the byte 0xA7 becomes "a7".
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

std::string SecretDigest(std::string_view secret)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!EVP_Digest(secret.data(), secret.size(), digest, &size, EVP_sha256(), nullptr))
        throw std::runtime_error("SHA-256 failed");
    // The digest is raw and may hold zero bytes, so its length is passed along.
    return std::string(reinterpret_cast<char*>(digest), size);
}

bool IsSecretForm(std::string_view secret)
{
    return secret.size() == kSecretChars && std::all_of(secret.begin(), secret.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool SecretMatches(std::string_view secret, std::string_view digest)
{
    if (!IsSecretForm(secret)) return false;
    const std::string mine = SecretDigest(secret);
    // The sizes must agree first, as CRYPTO_memcmp reads mine.size() bytes from both.
    return digest.size() == mine.size() && CRYPTO_memcmp(mine.data(), digest.data(), mine.size()) == 0;
}

}  // namespace inkserver
