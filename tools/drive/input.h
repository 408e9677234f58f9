// Standard input, line by line, without holding up the client.
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace drive {

class Input {
public:
    /// Handles events until a line is there. None at the end of input, and once the client is quitting.
    std::optional<QString> nextLine();

private:
    void readMore();

    QByteArray pending_;
    bool ended_ = false;
};

}  // namespace drive
