// A user who taps, drags and types at random over the whole client, while the servers are slow or fail.

#include <set>

#include <QImage>
#include <QTemporaryDir>

#include "drive/interpreter.h"
#include "drive/scene.h"
#include "platform/device/device.h"
#include "platform/device/sandbox_billing.h"
#include "platform/media/camera_back_ends.h"
#include "platform/time/tween.h"
#include "screens/screen_test.h"
#include "screens/start/preloader_view.h"
#include "soak/soak.h"
#include "ui/text/ui_input_field.h"

namespace screens {
namespace {

constexpr int SHORT_STEPS = 2'000;
constexpr int LONG_STEPS = 100'000;
/// How often the user stops to let everything come to rest, and how often the servers change their mood.
constexpr int STEPS_BETWEEN_RESTS = 100;
constexpr int STEPS_BETWEEN_MOODS = 40;
constexpr int PROGRESS_STEPS = 5'000;

/// What the servers answer; a path gets one of these now and then, for its next request.
const char* const paths[] = {
    "/mobile-api/auth",
    "/ajax/auth/2.php",
    "/mobile-api/balance",
    "/profile/get-write-off-balance",
    "/mobile-api/remind",
    "/mobile-api/reg",
    "/ajax/common/",
    "/payment/get-service",
    "/payment/process",
    "/mobile-api/upd-profile",
    "/mobile-api/change-pass",
    "/store/buy",
    "/store/inventory",
    "/mobile-api/add-balance",
    "/files/game_info.v2.json",
    "/usersim/simg.php",
    "/translator/get-translate-for-categories",
};
const support::Script moods[] = {
    {.delay = std::chrono::milliseconds(400)},
    {.delay = std::chrono::milliseconds(1500)},
    {.status = 500},
    {.body = "null"},
    {.body = "<html>"},
    {.body = R"({"error":{"code":[]},"user":7,"balance":"lots","result":{}})"},
    {.cutAfter = 8},
    {.drop = support::Drop::BeforeHandling, .times = 2},
};
const QString texts[] = {"player", "bottle", "x", "Алёна", "a@b.c", "12", " ", "<b>&amp;</b>", "🙂"};
const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Backspace, Qt::Key_Escape, Qt::Key_Left};

class RandomUser : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        CameraService::install(makeCameraService("pattern"));
        Billing::install(make<SandboxBilling>(sandbox.setting("TIRRASOL_BILLING_HOST")));
        QImage photo(320, 240, QImage::Format_RGB32);
        photo.fill(0xAF1B18);
        ASSERT_TRUE(photo.save(photoFile));
    }

    void startClient() {
        stage->add<tirrasol>("root", StartUp{.makeFirstScreen = [this](const Ptr<Container>& container) {
                                 viewContainer = container;
                                 return make<PreloaderView>(container);
                             }});
    }

    /// Handles what has come in, and lets `frames` frames pass.
    static void pass(int frameCount = 1) {
        Application::runUntil([] { return false; }, 1ms);
        frames(frameCount);
    }

    /// A node that shows and takes the pointer, or else a point anywhere.
    QPointF somewhere() {
        std::vector<QRectF> areas;
        for (const drive::Sighting& sighting : drive::look(stage)) {
            if (sighting.node != stage && sighting.node->pointerEnabled() && !sighting.area.isEmpty())
                areas.push_back(sighting.area);
        }
        if (areas.empty() || chance(10))
            return QPointF(pick(stage->size().width()), pick(stage->size().height()));
        const QRectF area = areas[pick(int(areas.size()))];
        return {area.left() + pick(int(area.width()) + 1), area.top() + pick(int(area.height()) + 1)};
    }

    void step() {
        const int roll = pick(100);
        if (roll < 60) {
            tap(somewhere());
        } else if (roll < 75) {
            drag(somewhere(), {double(pick(601) - 300), double(pick(301) - 150)});
        } else if (roll < 85) {
            stage->typeText(texts[pick(std::size(texts))]);
        } else if (roll < 93) {
            key(keys[pick(std::size(keys))]);
        } else {
            pass(pick(120));  // The user looks for a moment.
        }
        pass();
    }

    void drag(QPointF from, QPointF by) {
        stage->pressPointer(from);
        const int steps = 1 + pick(8);
        for (int i = 1; i <= steps; ++i) {
            stage->movePointer(from + by * i / steps);
            pass();
        }
        stage->releasePointer(from + by);
    }

    void changeMood() { sandbox.script(paths[pick(std::size(paths))], moods[pick(std::size(moods))]); }

    /// Lets slides, spinners and slow replies end; at rest, one screen is left.
    void expectRest(int stepNumber) {
        const auto atRest = [this] { return !Tween::anyRunning() && viewContainer->children().size() <= 1; };
        for (int wait = 0; wait < 400 && !atRest(); ++wait) {
            Application::runUntil([] { return false; }, 10ms);
            frames(2);
        }
        EXPECT_LE(viewContainer->children().size(), 1u) << "after step " << stepNumber;
        for (const Ptr<Node>& screen : viewContainer->children())
            visited.insert(screen->className());
    }

    /// Presses as a user does on purpose, through the driver's commands.
    Value press(const QString& command) {
        drive::Interpreter hands(stage, {.pass = [](Millis span) {
                                     Application::runUntil([] { return false; }, 1ms);
                                     Clock::advance(span);
                                 }});
        return hands.run(command);
    }
    bool shows(const QString& target) const { return !drive::Target(target).locate(stage).isEmpty(); }

    /// A random user seldom types a right password and easily gets lost in the long registration form, so
    /// now and then this one leaves the registration, clears the sign-in form and signs in on purpose.
    void findTheWay() {
        if (shows("RegisterView/cancel_btn") && chance(50))
            press("tap RegisterView/cancel_btn");
        if (!shows("login_field") || !chance(80))
            return;
        for (const auto& [name, text] : {std::pair{"login_field", "player"}, {"password_field", "bottle"}}) {
            const drive::Found found = drive::Target(name).locate(stage);
            const auto field = found.isEmpty() ? nullptr : as<UIInputField>(found.sightings.front().node);
            if (!field)
                return;
            field->setLabel("");
            if (!press(QString("tap ") + name)["ok"].isTruthy() ||
                !press(QString("type ") + text)["ok"].isTruthy())
                return;
        }
        press("tap login_btn");
    }

    bool chance(int percent) { return pick(100) < percent; }
    int pick(std::size_t bound) {
        return int(std::uniform_int_distribution<std::size_t>(0, bound - 1)(random));
    }

    std::mt19937 random{soak::seed()};
    /// The screens that the user came to rest on.
    std::set<QString> visited;
    QTemporaryDir folder;
    const QString photoFile = folder.filePath("photo.png");
};

TEST_F(RandomUser, NeverCrashesHangsOrLeavesTwoScreens) {
    support::LogCapture log;
    startClient();
    ASSERT_TRUE(support::eventually([this] { return viewContainer && !viewContainer->children().empty(); }));
    expectRest(0);
    findTheWay();

    const int steps = soak::isLong() ? LONG_STEPS : SHORT_STEPS;
    for (int number = 1; number <= steps && !HasFailure(); ++number) {
        if (number % PROGRESS_STEPS == 0) {
            std::printf("%d steps\n", number);
            std::fflush(stdout);
        }
        FileBrowser::answerNextWith(photoFile);
        if (number % STEPS_BETWEEN_MOODS == 0)
            changeMood();
        step();
        if (number % STEPS_BETWEEN_RESTS == 0) {
            expectRest(number);
            findTheWay();
        }
    }
    expectRest(steps);
    std::printf("Screens at rest: %s\n", qPrintable(QStringList(visited.begin(), visited.end()).join(", ")));
    const std::set<QString> beforeSigningIn = {"PreloaderView", "StartView", "RegisterView"};
    EXPECT_TRUE(std::any_of(visited.begin(), visited.end(), [&](const QString& screen) {
        return !beforeSigningIn.contains(screen);
    })) << "the user never got past the sign-in";

    const QStringList secrets = soak::secretsOf(sandbox);
    for (const QString& line : log.lines) {
        for (const QString& secret : secrets)
            ASSERT_FALSE(line.contains(secret)) << secret << " in: " << line;
    }
}

}  // namespace
}  // namespace screens
