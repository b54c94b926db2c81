#pragma once

namespace sky {

// Mixed into a widget that keyboard and gamepad focus can land on and submit.
class Selectable {
public:
    virtual ~Selectable() = default;
    virtual bool IsInteractable() const = 0;
    // What a click does, from the submit button.
    virtual void Submit() = 0;
    bool focused() const { return focused_; }
    void SetFocused(bool on) { focused_ = on; }

private:
    bool focused_ = false;
};

}  // namespace sky
