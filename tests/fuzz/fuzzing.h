// What the fuzzers share: the bytes that libFuzzer hands over, and a stop when a promise is broken.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>

namespace fuzzing {

inline QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

/// Ends the run, so that libFuzzer reports it with the input that did it.
inline void require(bool holds, const char* promise) {
    if (holds)
        return;
    std::fprintf(stderr, "Broken promise: %s\n", promise);
    std::abort();
}

}  // namespace fuzzing
