// The fixed sizes and rates of live video, and the few waits and levels that the client may change.
#pragma once

#include "platform/time/clock.h"

namespace video {

struct VideoConfig {
    static constexpr int BIG_WIDTH = 384, BIG_HEIGHT = 288;
    static constexpr int SMALL_WIDTH = 128, SMALL_HEIGHT = 96;
    /// The two sizes of outgoing video; the "big" one is the smaller of them.
    static constexpr int BIG_WIDTH_OUT = 128, BIG_HEIGHT_OUT = 96;
    static constexpr int SMALL_WIDTH_OUT = 320, SMALL_HEIGHT_OUT = 240;
    static constexpr double VIDEO_COEF = 0.7;
    static constexpr int VIDEO_QLTY = 92;
    static constexpr int VIDEO_KFRAME = 1;
    static constexpr int VIDEO_FPS = 20;
    /// Every stream name ends in it.
    static constexpr auto VIDEO_EXTENSION = ".mp4";

    /// How long a connection waits after a failure or a close before it connects again.
    static inline platform::Millis reconnectInterval{5000};
    /// How long a starting play may go without news before its connection is started anew.
    static inline platform::Millis checkStreamInterval{3000};
    static inline platform::Millis cameraCheckDelay{2000};
    /// The volume, 0 to 1, at which every received stream starts.
    static inline double sndLevelIn = 1;
};

}  // namespace video
