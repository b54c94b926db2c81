#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace sky {

// An event with any number of listeners. Add returns a handle for Remove; a listener may
// add or remove listeners while the event is being sent.
template <class Arg>
class ListenerList {
public:
    using Handle = int;

    Handle Add(std::function<void(Arg)> fn) {
        listeners_.push_back({++lastHandle_, std::move(fn)});
        return lastHandle_;
    }
    void Remove(Handle h) {
        std::erase_if(listeners_, [h](const Entry& e) { return e.handle == h; });
    }
    void Clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }

    void Send(Arg arg) const {
        // A copy, so that a listener removing itself does not pull the list from under us.
        auto snapshot = listeners_;
        for (auto& e : snapshot)
            if (e.fn) e.fn(arg);
    }

private:
    struct Entry {
        Handle handle;
        std::function<void(Arg)> fn;
    };
    std::vector<Entry> listeners_;
    Handle lastHandle_ = 0;
};

}  // namespace sky
