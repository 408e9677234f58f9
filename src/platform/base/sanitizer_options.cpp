// What the address and leak checks of a sanitizer build must know about this system's libraries. Every
// program of the client links the platform, so each of them, tests included, runs with these.

// GCC says so with a macro, clang through `__has_feature`.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIRRASOL_ADDRESS_CHECK
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(TIRRASOL_ADDRESS_CHECK)
#define TIRRASOL_ADDRESS_CHECK
#endif

#ifdef TIRRASOL_ADDRESS_CHECK

/// The leak check's reading of the thread-local blocks of libraries loaded later goes wrong with this
/// system's C library: it finds a block that spans gigabytes and crashes on it. Those blocks are then not
/// searched for pointers, which can only make the check report more, never less.
///
/// The web engine's library, as this system builds it, frees some of its own objects with a size that
/// differs from the one they were made with; the allocator does not mind, but the check would stop there.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer's runtime looks for this very name.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0:new_delete_type_mismatch=0";
}

/// Qt Multimedia does not free its connection to the sound server when no server answers. The web engine
/// leaves its process-wide objects, and those of the font library that it set up, to the end of the process.
/// On a busy machine the check now and then reports OpenSSL's own state as a process ends: always the same
/// blocks (984 bytes in 3, and 9,056 in 45), whichever program or test it is, with no caller to be seen.
/// Leaving it out also leaves out any OpenSSL object that this code would fail to free; every one of those is
/// held by an owner that frees it.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer's runtime looks for this very name.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libpulse.so\nleak:libQt6WebEngineCore.so\nleak:libfontconfig.so\nleak:libcrypto.so";
}

#endif
