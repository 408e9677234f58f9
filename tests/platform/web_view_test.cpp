/*
 * Runs a real web view in a real window against a local sandbox server and checks what it shows,
 * reports, refuses and leaves behind. The fixture subscribes to the view's events and writes them
 * as lines of text into a list, which the tests compare or search. Loading is asynchronous, so a
 * test starts a load, polls until a closing line appears, and then inspects the page through a
 * probe. The probe exists only while the view has both a stage and a viewport, so tests that read
 * page text set a viewport first.
 */
#include "platform/device/web_view.h"

#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/net/http.h"
#include "platform/storage/files.h"
#include "platform/window/window.h"
#include "support/sandbox.h"
#include "support/testing.h"

namespace platform {
namespace {

using support::eventually;

// Leaves a margin of stage on all sides of the 800 by 442 stage: 80 left and right, 60 above and
// 62 below. Pixels just outside can therefore be told from the page.
constexpr QRect VIEWPORT(80, 60, 640, 320);

QByteArray derOf(const QByteArray& pem) {
    QByteArray base64;
    for (const QByteArray& line : pem.split('\n')) {
        // The lines of dashes frame the base64 text and are no part of it; what remains, joined
        // and decoded, is the certificate in binary form.
        if (!line.startsWith("-----"))
            base64 += line.trimmed();
    }
    return QByteArray::fromBase64(base64);
}

/// A real web view in a real window, on a sandbox whose certificate the client trusts.
struct WebViewTest : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(Http::trustCertificates(sandbox.caCertificate()));
        view = WebView::create();
        ASSERT_TRUE(view);
        listen(view, seen);
        view->setStage(stage);
    }

    void listen(const Ptr<WebView>& target, QStringList& record) {
        // The handler is kept by the view, so it captures a plain pointer to it; a counted one
        // would make the view hold itself and never be released.
        target->on(Event::COMPLETE, owner,
                   [&record, target = target.get()] { record.append("complete " + target->location()); });
        target->on(LocationChangeEvent::LOCATION_CHANGE, owner, [&record](const Event& event) {
            // The cast is to a reference, so an event of another type throws instead of being
            // recorded wrongly.
            record.append("location " + dynamic_cast<const LocationChangeEvent&>(event).location);
        });
        target->on(WebViewErrorEvent::ERROR, owner, [&record](const Event& event) {
            const auto& error = dynamic_cast<const WebViewErrorEvent&>(event);
            record.append(QString("error %1 %2").arg(error.errorID).arg(error.text));
        });
    }

    /// Loads the page and waits until it has loaded or failed.
    void load(const QString& url) {
        SCOPED_TRACE(url);
        // Lines of an earlier load would otherwise satisfy hasEnded() at once.
        seen.clear();
        view->loadURL(url);
        EXPECT_TRUE(seen.isEmpty()) << "reported from within the call";
        // A fatal failure leaves only this helper, and the calling test goes on to its own checks.
        ASSERT_TRUE(eventually([&] { return hasEnded(); })) << seen.join("\n");
    }

    bool hasEnded() const {
        return std::any_of(seen.begin(), seen.end(), [](const QString& line) {
            return line.startsWith("complete") || line.startsWith("error");
        });
    }

    Ptr<WebPageProbe> probe() const {
        const auto shown = WebPageProbe::shownOn(*stage);
        // Null stands for no page and also for more than one. The probe is looked up afresh on
        // each call, so it follows changes of viewport and stage.
        return shown.size() == 1 ? shown.front() : nullptr;
    }

    // The mask drops the alpha byte, so colours compare as plain 0xRRGGBB.
    QRgb windowPixel(QPoint point) { return window.screenshot().pixel(point) & 0xFFFFFF; }

    support::Sandbox sandbox;
    // Members are built in this order: the window takes the stage, so the stage has to come first.
    Ptr<Stage> stage = make<Stage>(QSize(800, 442));
    Window window{stage, "test"};
    Ptr<Object> owner = make<Object>();
    Ptr<WebView> view;
    QStringList seen;
    support::LogCapture log;
};

TEST_F(WebViewTest, ShowsAPageOverTheStageOnlyWhileItHasAViewport) {
    sandbox.putFile("/page.html", "<body style='background:#FF0000'>Red page</body>");
    const QString address = sandbox.url("/page.html");
    load(address);
    EXPECT_EQ(seen, (QStringList{"location " + address, "complete " + address}));
    EXPECT_EQ(view->location(), address);
    EXPECT_FALSE(probe()) << "no viewport yet";

    view->setViewport(VIEWPORT);
    ASSERT_TRUE(probe());
    EXPECT_EQ(probe()->shownArea(*stage), VIEWPORT);
    EXPECT_EQ(probe()->text(), "Red page");
    // The page's text can be readable before its pixels have reached the window, so the colour is
    // polled.
    ASSERT_TRUE(eventually([&] { return windowPixel(VIEWPORT.center()) == 0xFF0000; }));
    EXPECT_NE(windowPixel(VIEWPORT.topLeft() - QPoint(2, 2)), 0xFF0000u);
    EXPECT_EQ(probe()->picture().pixel(10, 10) & 0xFFFFFF, 0xFF0000u);

    view->setViewport(std::nullopt);
    EXPECT_FALSE(probe());
    view->setViewport(VIEWPORT);
    // The viewport is still set here, so this shows that losing the stage is enough to hide the
    // page.
    view->setStage(nullptr);
    EXPECT_FALSE(probe());
    EXPECT_FALSE(log.lines.join("\n").contains(sandbox.setting("TIRRASOL_WEB_HOST")));
}

TEST_F(WebViewTest, FailsOnAServerThatNoTrustedCertificateVouchesFor) {
    // A second sandbox has a certificate of its own, which SetUp did not add to the trusted ones.
    const support::Sandbox stranger;
    stranger.putFile("/page.html", "Stranger");
    sandbox.putFile("/page.html", "Trusted");
    for (const QString& address : {stranger.url("/page.html"), QString("https://127.0.0.1:1/page.html")}) {
        load(address);
        ASSERT_EQ(seen.size(), 2) << seen.join("\n");
        EXPECT_EQ(seen[0], "location " + address);
        EXPECT_THAT(seen[1].toStdString(), testing::StartsWith("error -"));
        EXPECT_FALSE(seen[1].contains("127.0.0.1")) << "the error names no address";
    }
    // The connection has to break off over the certificate, before any request is sent.
    EXPECT_TRUE(stranger.requests().isEmpty());

    const QByteArray own = derOf(sandbox.caCertificate());
    const std::tuple<QList<QByteArray>, QString, bool> chains[] = {
        {{own}, "127.0.0.1", true},         {{own}, "localhost", true},
        {{own}, "tirrasol.invalid", false}, {{derOf(stranger.caCertificate())}, "127.0.0.1", false},
        {{}, "127.0.0.1", false},           {{"not a certificate"}, "127.0.0.1", false},
    };
    for (const auto& [chain, host, vouched] : chains)
        EXPECT_EQ(isVouchedForByAddedCertificates(chain, host), vouched) << host << " " << chain.size();
}

TEST_F(WebViewTest, GoesOnlyToWebAddressesAndReadsNoLocalFile) {
    const QTemporaryDir folder;
    const QString picture = folder.filePath("picture.png");
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(picture));
    const QString file = QUrl::fromLocalFile(folder.filePath("secret.html")).toString();
    ASSERT_TRUE(Files::write(folder.filePath("secret.html"), "Secret"));
    view->setViewport(VIEWPORT);

    // Each page tries to leave, and says so if it is still there a moment later.
    const QString leaps[] = {"location = '" + file + "'", "location = 'data:text/html,Data page'",
                             "location = 'tirrasol-test:anything'",
                             "document.body.innerHTML = \"<iframe src='" + file + "'></iframe>\""};
    sandbox.script("/to-file", {.status = 302, .headers = {{"Location", file.toUtf8()}}});
    for (int index = 0; index < std::ssize(leaps); ++index) {
        const QString path = QString("/leap%1.html").arg(index);
        // The leap waits for a timer so that the page first completes its own load, which load()
        // needs to see. If the page is still there 300 ms after the leap, it appends "Stayed".
        sandbox.putFile(path, ("<body onload=\"setTimeout(() => { " + leaps[index] +
                               "; setTimeout(() => document.body.append('Stayed'), 300) })\">Leaping</body>")
                                  .toUtf8());
        load(sandbox.url(path));
        EXPECT_TRUE(eventually([&] { return probe()->text().contains("Stayed"); })) << leaps[index];
        EXPECT_EQ(view->location(), sandbox.url(path));
    }

    // Nor does a server's redirect, nor the client's own call.
    for (const QString& address : {sandbox.url("/to-file"), file, QString("data:text/html,Data page")}) {
        // The redirect starts at an allowed address, so the check has to cover where a load is
        // sent on to, not just the address given.
        load(address);
        EXPECT_THAT(seen.last().toStdString(), testing::StartsWith("error -")) << address;
    }

    // No page reads a file, not even the client's own.
    const QString image =
        "<img src='" + QUrl::fromLocalFile(picture).toString() +
        "' onload=\"document.body.append('read')\" onerror=\"document.body.append('refused')\">";
    sandbox.putFile("/image.html", ("<body>" + image + "</body>").toUtf8());
    load(sandbox.url("/image.html"));
    EXPECT_TRUE(eventually([&] { return probe()->text() == "refused"; })) << probe()->text();
    view->loadString("<body>Own words " + image + "</body>");
    EXPECT_TRUE(eventually([&] { return probe()->text() == "Own words refused"; })) << probe()->text();
    EXPECT_EQ(view->location(), "");
    // Each load() clears the list, so this covers the image page and the string loaded after it.
    EXPECT_FALSE(std::any_of(seen.begin(), seen.end(), [](const QString& line) {
        return line.contains("file:") || line.contains("data:") || line.contains("tirrasol-test:");
    })) << seen.join("\n");
}

TEST_F(WebViewTest, KeepsNoCookieOrFileBeyondTheView) {
    // Max-Age makes this a lasting cookie, the kind that a browser would write to disk, rather
    // than one that ends with the session anyway.
    sandbox.script("/cookie", {.body = "Cookie given", .headers = {{"Set-Cookie", "visit=1; Max-Age=3600"}}});
    sandbox.putFile("/again.html", "Again");
    load(sandbox.url("/cookie"));
    load(sandbox.url("/again.html"));

    const Ptr<WebView> next = WebView::create();
    QStringList nextSeen;
    listen(next, nextSeen);
    next->loadURL(sandbox.url("/again.html"));
    ASSERT_TRUE(eventually([&] { return !nextSeen.isEmpty() && nextSeen.last().startsWith("complete"); }));

    const auto requests = sandbox.requests("/again.html");
    ASSERT_EQ(requests.size(), 2);
    // Requests are in order of arrival: the first view's second page, then the new view's only
    // one.
    EXPECT_EQ(requests[0].headers.value("cookie"), "visit=1") << "the view keeps its cookies while it lasts";
    EXPECT_FALSE(requests[1].headers.contains("cookie"));

    for (const auto location : {QStandardPaths::GenericDataLocation, QStandardPaths::GenericCacheLocation}) {
        QDirIterator files(QStandardPaths::writableLocation(location),
                           QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (files.hasNext())
            EXPECT_FALSE(files.next().contains("WebEngine")) << files.filePath();
    }
}

TEST_F(WebViewTest, TakesPointerAndKeysFromTheDriverAsFromAUser) {
    sandbox.putFile("/form.html",
                    R"(<body><form onsubmit="document.body.innerText = 'Hello ' + n.value; return false">
        <input id=n> <button type=button onclick="document.body.innerText = 'Pressed'">Press</button></form></body>)");
    view->setViewport(VIEWPORT);
    load(sandbox.url("/form.html"));
    ASSERT_TRUE(probe());
    ASSERT_TRUE(eventually([&] { return probe()->find("Press").has_value(); }));
    EXPECT_FALSE(probe()->find("Absent"));
    const auto button = probe()->find("Press");
    EXPECT_EQ(button->second, "Press");
    // The probe gives areas in stage coordinates, so they can be passed on as pointer positions
    // unchanged.
    EXPECT_TRUE(QRectF(VIEWPORT).contains(button->first)) << QDebug::toString(button->first);

    view->assignFocus();
    // The point (100, 78) on the stage is (20, 18) in the page, inside the text field at its top
    // left. The click puts the caret there, without which the typed text would go nowhere.
    probe()->pressPointer(QPointF(VIEWPORT.topLeft()) + QPointF(20, 18));
    probe()->releasePointer(QPointF(VIEWPORT.topLeft()) + QPointF(20, 18));
    EXPECT_TRUE(probe()->hasFocus());
    probe()->typeText("Ann é!");
    // Takes back the "!", leaving "Ann é". Return then submits the form, whose handler writes the
    // greeting and returns false so that the page is not loaded anew.
    probe()->pressKey(Qt::Key_Backspace);
    probe()->pressKey(Qt::Key_Return);
    ASSERT_TRUE(eventually([&] { return probe()->text() == "Hello Ann é"; })) << probe()->text();

    // The greeting replaced the whole body, button included, so the form has to be loaded again.
    load(sandbox.url("/form.html"));
    ASSERT_TRUE(eventually([&] { return probe()->find("Press").has_value(); }));
    const QPointF centre = probe()->find("Press")->first.center();
    probe()->pressPointer(centre);
    probe()->releasePointer(centre);
    ASSERT_TRUE(eventually([&] { return probe()->text() == "Pressed"; }));
}

TEST_F(WebViewTest, ADisposedViewIsSilent) {
    sandbox.putFile("/page.html", "Page");
    view->setViewport(VIEWPORT);
    view->loadURL(sandbox.url("/page.html"));
    // The load is still under way here, so its late results must be dropped as well as the calls
    // that follow.
    view->dispose();
    view->loadURL(sandbox.url("/page.html"));
    view->loadString("Words");
    // The condition is never true, so events are handled for the full 500 ms and anything late has
    // time to show up in the list.
    Application::runUntil([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_EQ(seen, QStringList());
    EXPECT_EQ(view->location(), "");
    EXPECT_FALSE(probe());
}

}  // namespace
}  // namespace platform
