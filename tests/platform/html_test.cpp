#include "platform/text/html.h"

#include "support/testing.h"

using namespace platform;

TEST(Html, KeepsTheTextOfAnyMarkup) {
    const std::pair<const char*, const char*> cases[] = {
        {"a<br>b<BR />c<br/>d\r\ne", "a\nb\nc\nd\ne"},
        {"  two  spaces ", "  two  spaces "},
        {"a<p>b</p><p></p><p align='right'>c</p>d", "a\nb\n\nc\nd"},
        {"<a href=\"x>y\">link</a><img src='/etc/passwd'><!-- note -->", "link"},
        {"&lt;b&gt; &amp;amp; &#1071;&#x1F600;", "<b> &amp; Я😀"},
        {"R&D &nope; &#0; &#xD800; &#99999999;", "R&D &nope; &#0; &#xD800; &#99999999;"},
        {"1 < 2, I <3 you", "1 < 2, I <3 you"},
        {"</b></>cut <font color='", "cut <font color='"},
    };
    for (const auto& [html, text] : cases)
        EXPECT_EQ(readHtml(html, {}).text(), text) << html;
}

TEST(Html, NestsStylesOnTopOfTheBase) {
    const StyledText text = readHtml(
        "<p align=CENTER><font color='#FF8000' size=\"+6\" face='Arial Black'>a<b><i>b</font>c</p>"
        "<font size=1e9 color=red><u>d",
        {.size = 14, .color = 0x123456});

    TextStyle expected{.family = "Arial Black", .size = 20, .color = 0xFF8000, .align = "center"};
    EXPECT_EQ(text.styleAt(0, {}), expected);
    expected.bold = expected.italic = true;
    EXPECT_EQ(text.styleAt(1, {}), expected);
    EXPECT_EQ(text.styleAt(2, {}), (TextStyle{.size = 14, .color = 0x123456, .align = "center"}));
    EXPECT_EQ(text.styleAt(4, {}), (TextStyle{.size = MAX_FONT_SIZE, .color = 0x123456, .underline = true}));
}

TEST(Html, ReadsBackWhatItWrites) {
    StyledText text("\n<b>'%1' &amp;\"\n\n", {});
    const TextStyle fancy{.family = "A\"B", .size = 9.5, .color = 0x00FF01, .bold = true, .align = "right"};
    text.append("end\n", fancy);
    const TextStyle fine{.size = 100.0 / 7};
    text.append("fine", fine);

    const StyledText read = readHtml(writeHtml(text), {});
    EXPECT_EQ(read.text(), text.text());
    EXPECT_EQ(read.styleAt(text.length() - 6, {}), fancy);
    EXPECT_EQ(read.styleAt(text.length() - 1, {}), fine) << "every digit of the size";
}

TEST(Html, BoundsHostileMarkup) {
    for (const QString piece : {"<b>x", "<a ", "<a b='", "&", "</i>", "<p =/"})
        EXPECT_LE(readHtml(piece.repeated(200'000), {}).length(), MAX_HTML_LENGTH) << piece;
}
