#pragma once

#include "settings/store.h"

#include <chrono>
#include <memory>

namespace settings {

// Opens sessions on one settings store. A program holds one provider for its
// whole run and opens a short-lived Store for each use:
//
//     std::unique_ptr<settings::Store> store = provider.OpenSettings();
//     try {
//         store->WriteInteger("Scores", "Last", score);
//     } catch (const settings::StoreError &) {
//     }
//     provider.CloseSettings(std::move(store));
//
// The sessions of the backends that have a lock shared with other processes
// are made for the window thread: a save waits at most FrameWait for another
// process's lock. A save the lock keeps back longer does not fail: it waits in
// the provider, reads of the session and of later ones see it as made, and it
// is made by the next session that saves anything (after the saves waiting
// before it, so the last one made stays), by RetryWaitingSaves(), or at the
// end by FinishWaitingSaves(). A session waits for the lock once; its later
// saves go behind.
class StoreProvider
{
public:
    // The most a session from OpenSettings() waits for another process's lock.
    static constexpr std::chrono::milliseconds FrameWait{10};
    // The most FinishWaitingSaves() waits by default, all saves together.
    static constexpr std::chrono::milliseconds EndWait{5000};

    virtual ~StoreProvider() = default;

    // Never fails: a store that cannot be reached reads as empty, and its
    // writes fail with a StoreError.
    virtual std::unique_ptr<Store> OpenSettings() = 0;
    // Releases the session. Every write has been stored or waits in the
    // provider by the time it returned, so there is nothing left to flush here.
    void CloseSettings(std::unique_ptr<Store> store);

    // Whether saves wait for another process to let go of the store.
    bool HasWaitingSaves() const;
    // Tries the waiting saves again, in a session of its own: waits at most
    // FrameWait. False when some still wait.
    bool RetryWaitingSaves();
    // For the end of the run: makes the waiting saves, waiting for the lock
    // up to wait in all. False when some could not be made; they are dropped.
    bool FinishWaitingSaves(std::chrono::milliseconds wait = EndWait);

protected:
    StoreProvider() = default;
    StoreProvider(const StoreProvider &) = default;
    StoreProvider &operator=(const StoreProvider &) = default;

    // A session whose saves wait up to lockWait for another process's lock.
    // Backends without such a lock need not give one; theirs is OpenSettings().
    virtual std::unique_ptr<Store> openWaiting(std::chrono::milliseconds lockWait);
    // Makes the saves of a session that the lock keeps back wait here; the
    // backends call it on the sessions OpenSettings() gives.
    void keepWaitingSaves(Store &store);

private:
    WaitingSaves m_waiting;
};

} // namespace settings
