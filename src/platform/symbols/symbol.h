// An instance of a symbol of the library: its drawing with its named parts on top.
#pragma once

#include "platform/base/value.h"
#include "platform/display/container.h"
#include "platform/time/timer.h"

namespace platform {

class Artwork;

/// A class with behaviour derives from it, names its symbol, and finds its parts after `Symbol::init()`.
///
/// When the symbol has stretch margins, writing `width` or `height` stretches only the drawing's middle
/// and leaves the scale, the corners and the parts alone.
class Symbol : public Container {
public:
    explicit Symbol(const QString& symbolName);
    Symbol(QString symbolName, Value description);

    /// The symbol's name, unless a class derives from it.
    QString className() const override;

    void setWidth(double width) override;
    void setHeight(double height) override;

protected:
    void init() override;

    Value description_;
    /// Null for a symbol made of parts alone.
    Ptr<Artwork> artwork_;

private:
    QString symbolName_;
};

/// A symbol whose drawing has several frames, numbered from 1.
class Clip : public Symbol {
public:
    using Symbol::Symbol;

    int frameCount() const;
    int currentFrame() const;
    /// A number beyond the frames shows the nearest one.
    void gotoAndStop(int frame);
    /// Loops through the frames, for as long as the clip is on the stage.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }

protected:
    void init() override;
    void stagePresenceChanged(bool present) override;

private:
    void showNextFrame();

    bool playing_ = false;
    Timer frames_;
};

/// Shows a frame of `node` if it is a clip, and answers whether it is one.
bool showFrame(const Ptr<Node>& node, int frame);

}  // namespace platform
