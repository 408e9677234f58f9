// Sends a picture to the photo service as a user's photo.
#pragma once

#include <QImage>

#include "photo/prelude.h"
#include "platform/events/event_dispatcher.h"

namespace photo {

class UploadImageUtil {
public:
    /// Dispatches `Event::COMPLETE` for every reply of any status, and nothing when no whole reply came.
    static inline EventDispatcher dispatcher;
    /// The text of the last reply; judging it is left to the caller.
    static inline QString data;

    static void sendImageWIthId(uint32_t id, const QImage& picture, const QString& url);
};

}  // namespace photo
