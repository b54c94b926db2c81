/*
 * Runs coroutines for components in two phases, Frame and EndOfFrame. Start runs a routine up to
 * its first wait at once; after that, Resume goes through the records in start order and Advance
 * decides whether a wait is over. Stopping only marks a record as cancelled. Sweep removes marked
 * records and destroys their coroutines, and it runs only when depth_ is back to 0, because a
 * routine may start or stop others while it is being resumed.
 */
#include "RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "log/Log.h"
#include "Component.h"
#include "GameObject.h"

namespace sky {
namespace {

void DestroyChain(Routine::Handle h) {
    while (h) {
        // The child handle lives in the promise of h, so it must be read before h is destroyed.
        Routine::Handle child = h.promise().child;
        h.destroy();
        h = child;
    }
}

void ReportError(Routine::Handle h, const std::string& name) {
    if (!h.promise().error) return;
    try {
        std::rethrow_exception(h.promise().error);
    } catch (const std::exception& e) {
        log::Error("Routine '{}' failed: {}", name, e.what());
    } catch (...) {
        log::Error("Routine '{}' failed", name);
    }
}

}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

bool RoutineScheduler::RunFirstStep(Record& r) {
    r.running = true;
    r.handle.promise().suspendedFrame = Time::frameCount();
    ++depth_;
    r.handle.resume();
    --depth_;
    r.running = false;
    return r.handle.done();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string name) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    std::uint64_t id = nextId_++;
    records_.push_back(Record{id, h, Ref<Component>(&owner), std::move(name)});
    // The vector may grow while the first step runs, so work on a copy of the fields.
    Record first = records_.back();
    records_.back().running = true;
    bool done = RunFirstStep(first);
    auto it = std::find_if(records_.begin(), records_.end(), [&](const Record& r) { return r.id == id; });
    if (it != records_.end()) {
        it->running = false;
        if (done || it->cancelled) {
            if (done) ReportError(it->handle, it->name);
            it->cancelled = true;
        }
    }
    if (depth_ == 0) Sweep();
    // A routine that finished in its first step yields the empty handle, whose id 0 matches no
    // record since ids start at 1.
    return done ? RoutineHandle{} : RoutineHandle{id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Record& r : records_)
        if (r.id == handle.id) r.cancelled = true;
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::StopNamed(const Component& owner, std::string_view name) {
    for (Record& r : records_)
        if (r.owner.get() == &owner && r.name == name) r.cancelled = true;
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    // Compares ids, not resolved pointers, so it still matches when the owner no longer resolves.
    for (Record& r : records_)
        if (r.owner.id() == owner.id()) r.cancelled = true;
    if (depth_ == 0) Sweep();
}

bool RoutineScheduler::IsRunning(const Component& owner, std::string_view name) const {
    return std::any_of(records_.begin(), records_.end(), [&](const Record& r) {
        return !r.cancelled && r.owner.get() == &owner && r.name == name;
    });
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [](const Record& r) { return !r.cancelled; }));
}

bool RoutineScheduler::Advance(Routine::Handle h, Phase phase, float dt, float unscaledDt, std::uint64_t frame) {
    auto& p = h.promise();
    bool fresh = p.suspendedFrame == frame;
    bool ready = false;
    switch (p.wait) {
        case Routine::Wait::None: ready = true; break;
        case Routine::Wait::Child:
            // Recurses to the innermost routine; once a child finishes, its parent goes on within
            // the same call.
            if (!Advance(p.child, phase, dt, unscaledDt, frame)) return false;
            if (p.child.promise().error) p.error = p.child.promise().error;
            p.child.destroy();
            p.child = {};
            ready = true;
            break;
        case Routine::Wait::Frame: ready = phase == Phase::Frame && !fresh; break;
        // Ignores fresh, so a wait begun in the Frame phase ends in the EndOfFrame pass of the
        // same frame.
        case Routine::Wait::EndOfFrame: ready = phase == Phase::EndOfFrame; break;
        case Routine::Wait::Seconds:
            // The frame the wait began in is not counted: 0.05 seconds at a dt of 0.02 leaves
            // 0.03, 0.01, then -0.01, so it ends on the third later frame.
            if (phase == Phase::Frame && !fresh) p.remaining -= dt;
            ready = phase == Phase::Frame && !fresh && p.remaining <= 0.0f;
            break;
        case Routine::Wait::RealSeconds:
            if (phase == Phase::Frame && !fresh) p.remaining -= unscaledDt;
            ready = phase == Phase::Frame && !fresh && p.remaining <= 0.0f;
            break;
        case Routine::Wait::Until:
            ready = phase == Phase::Frame && !fresh && (!p.condition || p.condition());
            break;
    }
    if (!ready) return false;
    // Reset before resuming, because the next co_await stores its own wait and condition here.
    p.wait = Routine::Wait::None;
    p.condition = nullptr;
    // An error taken over from a child ends this routine without resuming it; returning true
    // passes it up towards ReportError.
    if (p.error) return true;
    h.resume();
    return h.done();
}

void RoutineScheduler::Resume(Phase phase, float dt, float unscaledDt, std::uint64_t frame) {
    ++depth_;
    // Routines started during this pass wait for the next one.
    const std::uint64_t lastId = nextId_;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (records_[i].cancelled || records_[i].id >= lastId) continue;
        Component* owner = records_[i].owner.get();
        // An inactive owner cancels the routine for good; activating it again does not continue
        // it.
        if (!owner || !owner->gameObject().activeInHierarchy() || owner->isDestroying()) {
            records_[i].cancelled = true;
            continue;
        }
        records_[i].running = true;
        Routine::Handle h = records_[i].handle;
        std::uint64_t id = records_[i].id;
        bool done = Advance(h, phase, dt, unscaledDt, frame);
        // records_ may have grown; find the record again by position (ids only grow, order is kept).
        Record& r = records_[i];
        (void)id;
        r.running = false;
        if (done) {
            ReportError(h, r.name);
            r.cancelled = true;
        }
    }
    --depth_;
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::Sweep() {
    auto dead = std::stable_partition(records_.begin(), records_.end(), [](const Record& r) { return !r.cancelled || r.running; });
    std::vector<Record> gone(std::make_move_iterator(dead), std::make_move_iterator(records_.end()));
    records_.erase(dead, records_.end());
    // Destroying a coroutine runs the destructors of its locals, which may call back into the
    // scheduler, so the dead records must have left records_ by now.
    for (Record& r : gone) DestroyChain(r.handle);
}

void RoutineScheduler::Clear() {
    // During a pass this only marks; the coroutines are destroyed when the outermost resume ends.
    for (Record& r : records_) r.cancelled = true;
    if (depth_ == 0) Sweep();
}

}  // namespace sky
