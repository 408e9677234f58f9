// The system's own sign-in with VK, where the device offers one.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/base/callback.h"

namespace platform {

/// As it stands, this is a device without the extension, as every desktop is: it answers "not supported"
/// and never calls back. A port derives from it.
class VkExtension {
public:
    virtual ~VkExtension() = default;

    static VkExtension& current() { return *installed(); }
    static void install(std::unique_ptr<VkExtension> extension) { installed() = std::move(extension); }

    virtual bool isSupported() const { return false; }
    /// Asks the user to sign in and to grant `permissions`; `answer` gets the extension's answer as text.
    virtual void authorize(const QStringList& /*permissions*/, Callback<const QString&> /*answer*/) {}

private:
    static std::unique_ptr<VkExtension>& installed() {
        static auto extension = std::make_unique<VkExtension>();
        return extension;
    }
};

}  // namespace platform
