// The sizes in which the photo dialogs capture and show the camera's picture.
#pragma once

namespace photo {

struct VideoConfig {
    static constexpr int BIG_WIDTH = 384, BIG_HEIGHT = 288;
    static constexpr int SMALL_WIDTH = 128, SMALL_HEIGHT = 96;

    /// The camera's capture mode.
    static constexpr int cameraWidth = 320, cameraHeight = 240;
    /// The box into which the live picture is fitted, and the size of a snapshot.
    static constexpr int videoWidth = 223, videoHeight = 165;
};

}  // namespace photo
