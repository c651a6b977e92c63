#pragma once
// Player secrets: made from the system's random source, kept by the server only as a SHA-256
// digest and compared in constant time. A secret never goes into a log.
#include <string>
#include <string_view>

namespace inkserver {

inline constexpr std::size_t kSecretChars = 64;  // 32 random bytes in lower-case hexadecimal

std::string NewSecret();
// The raw 32-byte digest of a secret.
std::string SecretDigest(std::string_view secret);
// The form NewSecret makes.
bool IsSecretForm(std::string_view secret);
// Whether `secret` digests to `digest`, in time that does not depend on where they differ.
bool SecretMatches(std::string_view secret, std::string_view digest);

}  // namespace inkserver
