#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace OrvoFFmpeg {

/// One step of the export that runs ahead of its consumer on a thread of its own, handing over at most a few
/// items: decoding works ahead of filtering, filtering ahead of encoding, and memory stays the same whatever the
/// length. The producer's failure comes out of Take; destroying the stage stops the producer and waits for it.
template <class Item>
class Stage
{
public:
    /// Hands an item over, waiting while the consumer is that many items behind; false once nobody takes any.
    using Put = std::function<bool(Item)>;

    Stage(std::size_t inCapacity, std::function<void(const Put&)> inProduce) : mCapacity(inCapacity)
    {
        mThread = std::thread([this, produce = std::move(inProduce)] {
            std::exception_ptr failure;
            try {
                produce([this](Item inItem) { return Hand(std::move(inItem)); });
            } catch (...) {
                failure = std::current_exception();
            }
            const std::lock_guard lock(mMutex);
            mFailure = failure;
            mEnded = true;
            mChanged.notify_all();
        });
    }

    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    ~Stage()
    {
        {
            const std::lock_guard lock(mMutex);
            mStopped = true;
            mChanged.notify_all();
        }
        mThread.join();
    }

    /// The next item; false at the end. Rethrows what stopped the producer.
    bool Take(Item& outItem)
    {
        std::unique_lock lock(mMutex);
        mChanged.wait(lock, [&] { return !mItems.empty() || mEnded; });
        if (mItems.empty()) {
            if (mFailure) std::rethrow_exception(mFailure);
            return false;
        }
        outItem = std::move(mItems.front());
        mItems.pop_front();
        mChanged.notify_all();
        return true;
    }

private:
    bool Hand(Item inItem)
    {
        std::unique_lock lock(mMutex);
        mChanged.wait(lock, [&] { return mItems.size() < mCapacity || mStopped; });
        if (mStopped) return false;
        mItems.push_back(std::move(inItem));
        mChanged.notify_all();
        return true;
    }

    const std::size_t mCapacity;
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<Item> mItems;
    std::exception_ptr mFailure;
    bool mEnded = false;
    bool mStopped = false;
    std::thread mThread; ///< last: it starts when everything else is ready
};

} // namespace OrvoFFmpeg
