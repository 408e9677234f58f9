/*
 * Exercises the search for a camera and the request for one, with fake camera services installed
 * in place of the real one. Each answer is turned into a short string and collected in order, so
 * one list comparison checks content, order and timing. The installed service is global, so what a
 * request meets depends on the last install.
 */
#include "photo/camera_adapter.h"

#include "platform/media/camera_back_ends.h"
#include "platform/media/pattern_camera.h"
#include "support/testing.h"

using namespace photo;

namespace {

struct PlacedCamera : PatternCamera {
    explicit PlacedCamera(QString place) : place(std::move(place)) {}
    QString position() const override { return place; }
    QString place;
};

struct Phone : CameraService {
    bool isSupported() override { return true; }
    QStringList names() override { return places; }
    Ptr<Camera> camera(int index) override {
        // An index past the end gives null, as does any index once the list is empty.
        return index < places.size() ? make<PlacedCamera>(places[index]) : nullptr;
    }
    bool isPermitted() override { return permitted; }
    void requestPermission(Callback<bool> answer) override {
        if (promptFails)
            throw std::runtime_error("another prompt is open");
        // The answer is kept for the test, which plays the user by calling it.
        prompt = std::move(answer);
    }

    QStringList places{"back", "front", "side"};
    bool permitted = true;
    bool promptFails = false;
    Callback<bool> prompt;
};

struct CameraAdapterTest : testing::Test {
    // The service owns the phone, so the reference must not be used after another install.
    Phone& installPhone() {
        CameraService::install(std::make_unique<Phone>());
        return static_cast<Phone&>(CameraService::current());
    }
    void request() {
        CameraAdapter::requestCamera({asker, [this](const CameraAnswer& answer) {
                                          const QString place =
                                              answer.camera ? answer.camera->position() : "none";
                                          answers.append(answer.error ? place + ": " + answer.msg : place);
                                      }});
    }

    Ptr<Object> asker = make<Object>();
    QStringList answers;
};

TEST_F(CameraAdapterTest, AnswersAtOnceWithTheLastCameraOrWithNone) {
    Phone& phone = installPhone();
    // The list shrinks from the end, so the last camera is side, then front, then back.
    for (; !phone.places.isEmpty(); phone.places.removeLast())
        request();
    // With no cameras left, even a withheld permission opens no prompt: the answer is a plain
    // "none" without an error.
    phone.permitted = false;
    request();
    CameraService::install(makeCameraService("none"));
    request();
    EXPECT_EQ(answers, QStringList({"side", "front", "back", "none", "none: camera is not supported"}));
}

TEST_F(CameraAdapterTest, WaitsForThePermissionPrompt) {
    Phone& phone = installPhone();
    phone.permitted = false;
    request();
    EXPECT_THAT(answers, testing::IsEmpty());
    // The phone still reports no permission, so the camera is given on the strength of the answer
    // alone.
    phone.prompt(true);

    // The exception's text becomes the message of an immediate answer.
    phone.promptFails = true;
    request();

    CameraService::install(makeCameraService("denied"));
    request();
    EXPECT_EQ(answers, QStringList({"side", "none: another prompt is open"}));
    Clock::advance(1s);
    EXPECT_EQ(answers.mid(2), QStringList{"none: permission denied"});

    request();
    // The callback is bound to the asker, so no fourth answer arrives once it is gone.
    asker.reset();
    Clock::advance(1s);
    EXPECT_EQ(answers.size(), 3);
}

TEST_F(CameraAdapterTest, FindsACameraByItsPosition) {
    EXPECT_EQ(CameraAdapter::getCamera(), nullptr);
    installPhone();
    EXPECT_EQ(CameraAdapter::getCamera()->position(), "front");
    // An unknown position falls back to the last camera unless the strict flag is set.
    EXPECT_EQ(CameraAdapter::getCamera("top")->position(), "side");
    EXPECT_EQ(CameraAdapter::getCamera("top", true), nullptr);
}

}  // namespace
