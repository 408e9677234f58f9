// A place at the table: a framed picture with a name under it.
#pragma once

#include "common/prelude.h"
#include "platform/display/container.h"

namespace rooms {

/// Its origin is the centre of the picture. It shows a silhouette until a picture has arrived.
class Seat : public Container {
public:
    /// Tries the addresses in turn until one gives a picture; empty ones are passed over.
    void take(const QString& playerName, QStringList pictureUrls);
    /// Lights the seat up and puts the symbol `smile` on its corner.
    void highlight(const QString& smile);
    void clearHighlight();

protected:
    void init() override;

private:
    void loadNextPicture();
    void showPicture(const QImage& picture);

    Ptr<Container> picture_;
    Ptr<Container> frame_;
    Ptr<Node> smile_;
    QStringList pictureUrls_;
};

}  // namespace rooms
