#include "files/file_sha256.h"

#include <array>
#include <cerrno>
#include <cstdint>

#include "files/input_file.h"

#ifdef _WIN32
#include "files/windows_api.h"
#include <bcrypt.h>
#else
#include <nettle/sha2.h>
#endif

namespace velmora {

namespace {

constexpr std::size_t kDigestBytes = 32;

// SHA-256 fed piece by piece: nettle's, or Windows' CNG.
class Sha256 {
public:
#ifdef _WIN32
    Sha256()
    {
        if (::BCryptOpenAlgorithmProvider(&algorithm_, BCRYPT_SHA256_ALGORITHM, nullptr, 0) == 0)
            ::BCryptCreateHash(algorithm_, &hash_, nullptr, 0, nullptr, 0, 0);
    }
    ~Sha256()
    {
        if (hash_)
            ::BCryptDestroyHash(hash_);
        if (algorithm_)
            ::BCryptCloseAlgorithmProvider(algorithm_, 0);
    }
    void add(std::string_view bytes)
    {
        ::BCryptHashData(hash_, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
                         static_cast<ULONG>(bytes.size()), 0);
    }
    std::array<std::uint8_t, kDigestBytes> digest()
    {
        std::array<std::uint8_t, kDigestBytes> out{};
        ::BCryptFinishHash(hash_, out.data(), static_cast<ULONG>(out.size()), 0);
        return out;
    }

private:
    BCRYPT_ALG_HANDLE algorithm_ = nullptr;
    BCRYPT_HASH_HANDLE hash_ = nullptr;
#else
    Sha256()
    {
        sha256_init(&context_);
    }
    void add(std::string_view bytes)
    {
        sha256_update(&context_, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    }
    std::array<std::uint8_t, kDigestBytes> digest()
    {
        std::array<std::uint8_t, kDigestBytes> out{};
        sha256_digest(&context_, out.size(), out.data());
        return out;
    }

private:
    sha256_ctx context_{};
#endif
public:
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
};

std::string hexText(const std::array<std::uint8_t, kDigestBytes>& digest)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : digest) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

} // namespace

std::string sha256Of(std::string_view bytes)
{
    Sha256 hash;
    hash.add(bytes);
    return hexText(hash.digest());
}

FileSha256 fileSha256(const std::string& path)
{
    InputFile file(path);
    if (file.error())
        return {{}, file.error()};
    Sha256 hash;
    char buffer[65536];
    for (;;) {
        const long got = file.read(buffer, sizeof buffer);
        if (got < 0)
            return {{}, systemFileError(FileAction::Read, path, errno)};
        if (got == 0)
            return {hexText(hash.digest()), std::nullopt};
        hash.add(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
}

} // namespace velmora
