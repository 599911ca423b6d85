/*
 * Keeps the queue of saves held back by a lock and lends it to sessions by pointer, so the
 * provider must outlive them. A retry is one attempt in one session; finishing opens fresh
 * sessions until the queue is empty or the deadline has passed.
 */
#include "settings/storeprovider.h"

namespace settings {

void StoreProvider::CloseSettings(std::unique_ptr<Store> store)
{
    store.reset();
}

bool StoreProvider::HasWaitingSaves() const
{
    return !m_waiting.saves.empty();
}

bool StoreProvider::RetryWaitingSaves()
{
    if (!HasWaitingSaves()) {
        return true;
    }
    std::unique_ptr<Store> store = OpenSettings();
    // saveWaiting() dereferences the queue pointer, so it is set here whether or not
    // OpenSettings() did.
    keepWaitingSaves(*store);
    const bool done = store->saveWaiting();
    CloseSettings(std::move(store));
    return done;
}

bool StoreProvider::FinishWaitingSaves(std::chrono::milliseconds wait)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + wait;
    // A session waits once: each round is a session of its own, given what
    // is left of the time.
    while (HasWaitingSaves()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The cast cuts toward zero: 0.4 ms left counts as none, and the remaining saves are
        // dropped.
        if (left <= std::chrono::milliseconds(0)) {
            m_waiting.saves.clear();
            return false;
        }
        std::unique_ptr<Store> store = openWaiting(left);
        keepWaitingSaves(*store);
        store->saveWaiting();
        CloseSettings(std::move(store));
    }
    return true;
}

std::unique_ptr<Store> StoreProvider::openWaiting(std::chrono::milliseconds)
{
    return OpenSettings();
}

void StoreProvider::keepWaitingSaves(Store &store)
{
    store.m_waiting = &m_waiting;
}

} // namespace settings
