/*
 * Drives the translation lookup against a sandbox server. A text missing from the static map
 * LangObjNew::obj is returned as it stands while a request goes out, and the answer lands in the
 * map for later calls; loading a language file replaces that map as a whole. Because answers
 * arrive asynchronously, the tests poll with eventually, and often the polled trans call is itself
 * what sends the next request. The remaining tests cover the overlay images and the two message
 * tables.
 */
#include "i18n/lang_obj.h"

#include <QBuffer>

#include "core/config/app_config.h"
#include "core/log/logger.h"
#include "i18n/lang_obj_new.h"
#include "platform/display/picture.h"
#include "platform/net/http.h"
#include "platform/storage/files.h"
#include "platform/text/text_field.h"
#include "platform/time/clock.h"
#include "support/downloads.h"
#include "support/sandbox.h"
#include "support/testing.h"

namespace i18n {
namespace {

using support::eventually;

constexpr auto SINGLE = "/translator/index";

QString builtLanguageFile(const QString& code) {
    return BUILD_DIR "/www/lang/" + code + ".json";
}

struct Lookup : testing::Test {
    void SetUp() override {
        Http::trustCertificates(sandbox.caCertificate());
        AppConfig::SERVER_URL = sandbox.setting("TIRRASOL_WEB_HOST");
        AppConfig::lang_folder = sandbox.url("/langs/");
        AppConfig::lang = "en";
        // The last key has a plus, an ampersand, a percent sign and a trailing space, so it is
        // found only if the query escapes it fully and nobody trims it.
        sandbox.putFile("/lang/en.json", R"({"msgs": {"да": "yes", "нет": "no", "a+b & %1 ": "sum"}})");
    }

    /// Whether "complete" came. Nothing holds the instance but itself.
    bool load(const QString& path) {
        bool completed = false;
        auto loader = make<LangObjNew>();
        loader->on(Event::COMPLETE, Owner::process(), [&] { completed = true; });
        loader->loadConfig(path);
        // Giving up the last outside pointer lets the weak one show when loading is over, whether
        // it succeeded or not. The listener writes to a local by reference, so the wait must come
        // before the return.
        const Weak<LangObjNew> running = std::exchange(loader, nullptr);
        EXPECT_TRUE(eventually([&] { return running.expired(); }));
        return completed;
    }

    bool loadText(const QByteArray& content) {
        sandbox.putFile("/config.txt", content);
        return load(sandbox.wwwFolder() + "/config.txt");
    }

    HttpResponse fetch(const HttpRequest& request) {
        HttpResponse response;
        const HttpCall call =
            Http::fetch(request, {Owner::process(), [&](const HttpResponse& reply) { response = reply; }});
        EXPECT_TRUE(eventually([&] { return !call.isRunning(); }));
        return response;
    }

    support::Sandbox sandbox;
};

TEST_F(Lookup, AsksOnceForAMissingTextAndFillsTheFirstCallersField) {
    EXPECT_EQ(trans({}), "");
    EXPECT_TRUE(Logger::buffer().contains("Trans NULL"));

    const QString text = "a+b & %1 ";
    // An empty translation counts as missing, and the entry under the trimmed key must not be used
    // in its place.
    LangObjNew::obj = Value::record({{text, ""}, {text.trimmed(), "another key"}});
    const auto first = make<TextField>(), second = make<TextField>();
    EXPECT_EQ(LangObjNew::trans(text, {}, first, "{{{trans}}}, {{{trans}}}"), text);
    // The request for this text is still under way, so this call sends no other, and its field is
    // never filled.
    EXPECT_EQ(LangObjNew::trans(text, {}, second), text);
    ASSERT_TRUE(eventually([&] { return trans(text) == "sum"; }));

    // Only the first placeholder of the pattern is replaced.
    EXPECT_EQ(first->text(), "sum, {{{trans}}}");
    EXPECT_EQ(second->text(), "");
    const auto requests = sandbox.requests();
    ASSERT_EQ(requests.size(), 1);
    // The query ends in the time in milliseconds, so this comparison needs Clock to stand still
    // between the request and this line.
    EXPECT_EQ(requests[0].query, "category=config&msg=a%2Bb%20%26%20%251%20&lang=en&" +
                                     QString::number(Clock::wallTime().toMSecsSinceEpoch()));
}

TEST_F(Lookup, EachAnswerGoesToTheMapThatItWasAskedFor) {
    // Copies of a Value share one record: before stays the old map after obj is replaced, and
    // shows what is added to it later.
    const Value before = LangObjNew::obj, own = Value::record();
    sandbox.script(SINGLE, {.hold = true});
    LangObjNew::trans("да", {}, make<TextField>());
    ASSERT_TRUE(eventually([&] { return sandbox.requests().size() == 1; }));
    LangObjNew::trans("нет", own);
    ASSERT_TRUE(eventually([&] { return own["нет"] == "no"; }));

    // Replaces the map while the answer for да is still held back. Once released, that answer must
    // go into the old map and leave the new one empty.
    ASSERT_TRUE(loadText(R"({"msgs": {}})"));
    sandbox.release(SINGLE);
    ASSERT_TRUE(eventually([&] { return before.size() > 0; }));
    EXPECT_EQ(before, Value::record({{"да", "yes"}}));
    EXPECT_EQ(LangObjNew::obj.size(), 0);
}

TEST_F(Lookup, AsksAgainAfterAFailureOrAnEmptyAnswerButNotAfterNonsense) {
    sandbox.script(SINGLE, {.body = "<html>"});
    trans("нет");
    ASSERT_TRUE(eventually([&] { return sandbox.requests().size() == 1; }));

    for (const support::Script& script :
         {support::Script{.status = 500}, {.body = R"({"msg": ""})"}, {.body = "{}"}, {.body = "null"}})
        sandbox.script(SINGLE, script);
    // Polling drives the retries: trans("да") asks again after each of the four useless answers,
    // until the fifth request gets the real one. With the single request for нет that makes six;
    // unreadable text is not asked for again.
    ASSERT_TRUE(eventually([&] { return trans("нет") == "нет" && trans("да") == "yes"; }));
    EXPECT_EQ(sandbox.requests().size(), 6);
}

TEST_F(Lookup, OnlyAReadableLanguageFileReplacesTheMap) {
    ASSERT_TRUE(loadText(R"({"msgs": {"да": "ja", "нет": "nein"}})"));
    // The second file replaces the first instead of merging with it, so нет is gone.
    ASSERT_TRUE(loadText(R"({"msgs": {"да": "sim"}})"));
    const Value expected = Value::record({{"да", "sim"}});
    EXPECT_EQ(LangObjNew::obj, expected);

    // A file that cannot be read still completes and keeps the old map; text that is cut short
    // does not complete, but keeps the map as well.
    EXPECT_TRUE(load(sandbox.wwwFolder() + "/absent"));
    EXPECT_TRUE(load({}));
    EXPECT_TRUE(Logger::buffer().contains("IO Error Lang "));
    EXPECT_FALSE(loadText("{cut"));
    EXPECT_EQ(LangObjNew::obj, expected);

    // An empty list is taken as an empty map, which must still be able to store the answer that
    // arrives below.
    EXPECT_TRUE(loadText(R"({"msgs": []})"));
    EXPECT_EQ(trans("да"), "да");
    EXPECT_TRUE(eventually([] { return trans("да") == "yes"; }));
}

TEST_F(Lookup, AStoredLanguageFileThatIsNoJsonLosesItsDate) {
    const QString damaged = support::storeDownload(sandbox, "de", "{cut");
    const QString sound = support::storeDownload(sandbox, "pt", R"({"msgs": {"да": "sim"}})");
    EXPECT_FALSE(load(damaged));
    EXPECT_TRUE(load(sound));
    // Only the language whose file failed to parse loses its date; loading the sound one leaves
    // its date alone.
    EXPECT_EQ(support::storedDate("de"), "");
    EXPECT_EQ(support::storedDate("pt"), support::STORED_DATE);
}

TEST_F(Lookup, TheBuiltLanguageFilesAreKeyedByTheFields) {
    for (const QString& code : AppConfig::supportedLangs) {
        ASSERT_TRUE(load(builtLanguageFile(code)));
        // Their texts hold a trailing space, and markup with a backslash.
        for (const QString& text : {LangObjNew::and_cam_settings, LangObjNew::and_html_kiss_room}) {
            // This must be checked apart from trans, which also returns the text itself when the
            // entry is missing, just as a Russian entry does.
            EXPECT_TRUE(LangObjNew::obj.has(text)) << code << ' ' << text;
            EXPECT_EQ(trans(text) == text, code == "ru") << code << ' ' << text;
        }
    }
}

TEST_F(Lookup, TheSandboxSendsALanguageFileOnlyWhenItIsNewer) {
    const QString address = sandbox.url("/translator/get-translate-for-categories?merge=1&lang=");
    HttpRequest request = HttpRequest::get(address + "en");
    const HttpResponse first = fetch(request);
    EXPECT_TRUE(first.text().contains("yes"));
    request.headers.add("If-Modified-Since", first.headers.first("Last-Modified").value());
    EXPECT_EQ(fetch(request).status, 304);
    // The last code would lead back to the existing English file if it were simply put into a
    // path, so the 404 shows that the code itself is refused.
    for (const QString code : {"", "xx", "../lang/en"})
        EXPECT_EQ(fetch(HttpRequest::get(address + code)).status, 404) << code;
}

TEST_F(Lookup, OverlayImagesAreCentredAndFailuresLogged) {
    QBuffer png;
    blankPicture({100, 10}).save(&png, "png");
    sandbox.putFile("/langs/en/m.png", png.data());
    sandbox.putFile("/langs/en/w.png", "no picture");

    LangObjNew::kissed_w_img = "w.png";
    LangObjNew::loadImgs();
    LangObjNew::kissed_m_img = "m.png";
    LangObjNew::loadImgs();
    ASSERT_TRUE(eventually([] {
        return LangObjNew::kissedMSprite()->childCount() == 1 &&
               Logger::buffer().contains("enkissed load fail");
    }));
    // The picture is 100 by 10, so its centre lies at 57.5 + 50 = 107.5 across and 5 + 5 = 10
    // down.
    EXPECT_EQ(LangObjNew::kissedMSprite()->children()[0]->x(), 57.5);
    EXPECT_EQ(LangObjNew::kissedMSprite()->children()[0]->y(), 5);
    EXPECT_EQ(LangObjNew::kissedWSprite()->childCount(), 0);
    // One request for each picture: the second loadImgs call fetches m.png without asking for the
    // failed w.png again.
    EXPECT_EQ(sandbox.requests().size(), 2);

    LangObj::kissed_w_img = "m.png";
    LangObj::loadImgs();
    ASSERT_TRUE(eventually([] { return LangObj::kissedWSprite()->childCount() == 1; }));
    // The older class has sprites and image names of its own, and adds the current time to the
    // address.
    EXPECT_EQ('?' + sandbox.requests("/langs/en/m.png").last().query, Utils::noCache());
}

TEST(MessageTables, TheOlderOneIsTheNewerWithItsDifferences) {
    // byName gives the address of the field itself, so pointers are compared, and an unknown name
    // gives null.
    EXPECT_EQ(LangObjNew::byName("currency_name"), &LangObjNew::currency_name);
    EXPECT_EQ(LangObjNew::currency_name, "TZC");
    EXPECT_EQ(LangObj::gun_gift_delimiter, "|");
    EXPECT_EQ(LangObjNew::byName("and_menu"), nullptr);
    EXPECT_EQ(LangObj::byName("and_menu"), &LangObj::and_menu);
    EXPECT_EQ(LangObj::byName("and_remember_password"), nullptr);
    // Messages added since the older table was fixed stay out of it.
    EXPECT_EQ(LangObj::byName("and_userprofile_saveok"), nullptr);
    EXPECT_EQ(LangObj::FIELD_COUNT, 589);
    // The newer table keeps a backslash followed by the letter n, two characters, where the older
    // one has a real line break.
    EXPECT_TRUE(LangObjNew::and_html_kiss_room.contains("\\n"));
    EXPECT_TRUE(LangObj::and_html_kiss_room.contains('\n'));
}

}  // namespace
}  // namespace i18n
