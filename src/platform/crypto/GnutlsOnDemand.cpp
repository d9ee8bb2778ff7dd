// The ten GnuTLS functions QPDF's crypto provider calls, loading GnuTLS on their first use.
//
// QPDF is linked from its static archive (src/CMakeLists.txt), and its only crypto provider calls
// GnuTLS for the digests, ciphers and random bytes of encrypted files. Linking GnuTLS itself would
// load it and the nine libraries below it, and run its start-up work, in every program, though only
// an encrypted document needs it. These definitions stand in for GnuTLS at link time: each loads the
// library once (on the first call, thread-safe) and passes its arguments on. When the library cannot
// be loaded every call fails with GnuTLS's own error code, which QPDF reports as a damaged file.
// Built with hidden visibility, so nothing outside this program binds to them.
#include <dlfcn.h>
#include <gnutls/crypto.h>
#include <gnutls/gnutls.h>

namespace
{

void* gnutlsLibrary()
{
    static void* const handle = dlopen(CORVINA_GNUTLS_SONAME, RTLD_NOW | RTLD_LOCAL);
    return handle;
}

// The library's own definition of the function named `name`, of the type of our stand-in.
template <typename Function> Function* gnutlsFunction(const char* name)
{
    void* const library = gnutlsLibrary();
    return library ? reinterpret_cast<Function*>(dlsym(library, name)) : nullptr;
}

} // namespace

#define CORVINA_GNUTLS(name) static auto* const real = gnutlsFunction<decltype(::name)>(#name)

extern "C" {

int gnutls_cipher_init(gnutls_cipher_hd_t* handle, gnutls_cipher_algorithm_t cipher,
                       const gnutls_datum_t* key, const gnutls_datum_t* iv)
{
    CORVINA_GNUTLS(gnutls_cipher_init);
    return real ? real(handle, cipher, key, iv) : GNUTLS_E_CRYPTO_INIT_FAILED;
}

int gnutls_cipher_encrypt2(gnutls_cipher_hd_t handle, const void* text, size_t textLength, void* cipherText,
                           size_t cipherTextLength)
{
    CORVINA_GNUTLS(gnutls_cipher_encrypt2);
    return real ? real(handle, text, textLength, cipherText, cipherTextLength) : GNUTLS_E_CRYPTO_INIT_FAILED;
}

int gnutls_cipher_decrypt2(gnutls_cipher_hd_t handle, const void* cipherText, size_t cipherTextLength,
                           void* text, size_t textLength)
{
    CORVINA_GNUTLS(gnutls_cipher_decrypt2);
    return real ? real(handle, cipherText, cipherTextLength, text, textLength) : GNUTLS_E_CRYPTO_INIT_FAILED;
}

void gnutls_cipher_deinit(gnutls_cipher_hd_t handle)
{
    CORVINA_GNUTLS(gnutls_cipher_deinit);
    if (real)
        real(handle);
}

size_t gnutls_cipher_get_key_size(gnutls_cipher_algorithm_t algorithm)
{
    CORVINA_GNUTLS(gnutls_cipher_get_key_size);
    return real ? real(algorithm) : 0;
}

int gnutls_hash_init(gnutls_hash_hd_t* digest, gnutls_digest_algorithm_t algorithm)
{
    CORVINA_GNUTLS(gnutls_hash_init);
    return real ? real(digest, algorithm) : GNUTLS_E_CRYPTO_INIT_FAILED;
}

int gnutls_hash(gnutls_hash_hd_t handle, const void* text, size_t textLength)
{
    CORVINA_GNUTLS(gnutls_hash);
    return real ? real(handle, text, textLength) : GNUTLS_E_CRYPTO_INIT_FAILED;
}

void gnutls_hash_deinit(gnutls_hash_hd_t handle, void* digest)
{
    CORVINA_GNUTLS(gnutls_hash_deinit);
    if (real)
        real(handle, digest);
}

int gnutls_rnd(gnutls_rnd_level_t level, void* data, size_t length)
{
    CORVINA_GNUTLS(gnutls_rnd);
    return real ? real(level, data, length) : GNUTLS_E_CRYPTO_INIT_FAILED;
}

const char* gnutls_strerror(int error)
{
    CORVINA_GNUTLS(gnutls_strerror);
    return real ? real(error) : "The GnuTLS library could not be loaded.";
}

} // extern "C"
