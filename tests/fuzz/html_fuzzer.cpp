// The reader of the markup subset that text fields show. What it makes of any markup must come back the
// same, text and styles alike, through the writer.

#include "fuzzing.h"
#include "platform/text/html.h"

using namespace platform;

namespace {

/// Whether the character at `at` looks the same in both. A paragraph takes its alignment from its first
/// character, in the layout as in the writer; line breaks show nothing.
bool looksTheSame(const StyledText& one, const StyledText& other, int at) {
    const QString& text = one.text();
    if (text[at] == u'\n')
        return true;
    TextStyle style = one.styleAt(at, {});
    const TextStyle otherStyle = other.styleAt(at, {});
    if (at > 0 && text[at - 1] != u'\n')
        style.align = otherStyle.align;
    return style == otherStyle;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TextStyle base{.size = 14, .color = 0x123456};
    const StyledText read = readHtml(QString::fromUtf8(fuzzing::bytes(data, size)), base);

    const StyledText again = readHtml(writeHtml(read), base);
    fuzzing::require(again.text() == read.text(), "the writer keeps the text");
    for (int at = 0; at < read.length(); ++at)
        fuzzing::require(looksTheSame(read, again, at), "the writer keeps the styles");
    return 0;
}
