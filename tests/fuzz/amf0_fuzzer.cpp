// The reader of the media protocol's values. Whatever it takes must write out and read back to the very
// same bytes.

#include "fuzzing.h"
#include "platform/media/rtmp/amf0.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto values = rtmp::readAmf0(fuzzing::bytes(data, size));
    if (!values)
        return 0;
    const QByteArray written = rtmp::writeAmf0(*values);
    const auto again = rtmp::readAmf0(written);
    fuzzing::require(again.has_value(), "what the writer makes can be read");
    fuzzing::require(rtmp::writeAmf0(*again) == written, "writing what was read back changes nothing");
    return 0;
}
