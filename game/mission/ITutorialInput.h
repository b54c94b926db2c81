#pragma once

namespace sky {

// The tutorial's switch over the flight commands.
class ITutorialInput {
public:
    virtual ~ITutorialInput() = default;
    virtual bool IsInputEnabled() const = 0;
};

}  // namespace sky
