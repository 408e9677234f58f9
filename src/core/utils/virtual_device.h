// The hook for a stand-in input device. No device of ours needs one, so it does nothing.
#pragma once

#include <utility>
#include <vector>

#include "core/prelude.h"
#include "platform/base/object.h"

namespace platform {
class Node;
class Stage;
}  // namespace platform

namespace core {

class IVirtualDevice {
public:
    virtual ~IVirtualDevice() = default;

    virtual void run() = 0;
    virtual void destroy() = 0;
};

class VirtualDevice : public Object, public IVirtualDevice {
public:
    explicit VirtualDevice(Weak<Stage> stage, std::vector<Weak<Node>> fields = {})
        : stage_(std::move(stage)), fields_(std::move(fields)) {}

    void run() override {}
    void destroy() override {}

protected:
    void init() override {}

    Weak<Stage> stage_;
    std::vector<Weak<Node>> fields_;
};

}  // namespace core
