// The names of the media layer's events, and the states that a capture device can be in.
#pragma once

namespace video {

struct VideoEvents {
    /// A connection's event; the `type` of its message is one of the two after it.
    static constexpr auto CONNECTION_EVENT = "connection_event";
    static constexpr auto CONNECTION_CONNECTED = "connection_connected";
    static constexpr auto CONNECTION_CLOSED = "connection_closed";

    /// Sent by a receiving channel when the server starts or stops its play.
    static constexpr auto NS_PLAY_START = "nsPlayStart";
    static constexpr auto NS_PLAY_STOP = "nsPlayStop";

    static constexpr auto NS_PUBLISH_START = "nsPublishStart";
    static constexpr auto NS_PUBLISH = "nsPublish";
    static constexpr auto NS_PUBLISH_OK = "nsPublishOk";
    static constexpr auto NS_PUBLISH_FAIL = "nsPublishFail";
    static constexpr auto NS_PUBLISH_FAIL_EXIT = "nsPublishFailExit";

    static constexpr auto DEVICE_EVENT = "deviceEvent";
    static constexpr auto DEVICE_SCAN_COMPLETE = "deviceScanComplete";
    static constexpr auto DEVICE_CHANGE_STATUS = "deviceChangeStatus";

    static constexpr int DEVICE_UNDEFINED = 0;
    static constexpr int DEVICE_NO = 1;
    static constexpr int DEVICE_MUTED = 2;
    static constexpr int DEVICE_IN_USE = 3;
    static constexpr int DEVICE_ON = 4;
};

}  // namespace video
