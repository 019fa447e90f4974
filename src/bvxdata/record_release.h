#pragma once

#include "bvxdata/bvxdata.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

// Replaced records are freed on the reading pool: on the user-interface thread, freeing a big account's
// devices or alert definitions takes longer than a frame. Only records without QObjects go this way.
namespace bvxdata {

// Something kept until nobody else holds it, then destroyed on the pool, whole or in parts.
class Retired {
public:
    virtual ~Retired() = default;
    // Takes out what nothing else holds now, to be destroyed on the pool; none when nothing is free yet.
    virtual std::shared_ptr<void> takeUnheld() = 0;
    // Whether everything was taken out.
    virtual bool empty() const = 0;
};

namespace detail {
// Keeps the retired value; the user-interface thread looks at it again after each turn of its event loop
// until everything in it has gone to the pool.
void keepUntilUnheld(std::shared_ptr<Retired> retired);
} // namespace detail

// A list taken out of a cache. Once nothing else holds the list (a running load or a page's build may),
// its records that nothing else holds go to the pool at once; each of the others goes when its last
// other holder (a page's tile, a dialog) lets it go, so one record kept long does not keep the list.
// Records that share one allocation go together, when none of them is held.
template <class T> void retire(SharedList<T> list) {
    class RetiredList final : public Retired {
    public:
        explicit RetiredList(SharedList<T> list) : _list(std::move(list)) {}

        std::shared_ptr<void> takeUnheld() override {
            if (_list) {
                if (_list.use_count() > 1)
                    return nullptr;
                _held = std::move(*_list);
                _list.reset();
            }
            // Records made in one allocation (sharedRecords) share one count: such a block is unheld once
            // every count on it is this list's, and it goes whole.
            std::sort(_held.begin(), _held.end(), std::owner_less<std::shared_ptr<T>>());
            auto unheld = std::make_shared<std::vector<std::shared_ptr<T>>>();
            std::vector<std::shared_ptr<T>> stillHeld;
            for (size_t first = 0; first < _held.size();) {
                size_t end = first + 1;
                while (end < _held.size() && !_held[first].owner_before(_held[end]) &&
                       !_held[end].owner_before(_held[first]))
                    ++end;
                std::vector<std::shared_ptr<T>>& goes =
                    !_held[first] || _held[first].use_count() <= long(end - first) ? *unheld : stillHeld;
                std::move(_held.begin() + qsizetype(first), _held.begin() + qsizetype(end),
                          std::back_inserter(goes));
                first = end;
            }
            _held = std::move(stillHeld);
            return unheld->empty() ? nullptr : unheld;
        }
        bool empty() const override { return !_list && _held.empty(); }

    private:
        SharedList<T> _list;
        std::vector<std::shared_ptr<T>> _held;
    };
    if (list)
        detail::keepUntilUnheld(std::make_shared<RetiredList>(std::move(list)));
}

// A value the caller is done with (old tiles, say), destroyed on the pool as it is. Records it shares
// with others only lose a reference there.
template <class T> void freeOnPool(T value) {
    class RetiredValue final : public Retired {
    public:
        explicit RetiredValue(T value) : _value(std::make_shared<T>(std::move(value))) {}
        std::shared_ptr<void> takeUnheld() override { return std::move(_value); }
        bool empty() const override { return !_value; }

    private:
        std::shared_ptr<T> _value;
    };
    detail::keepUntilUnheld(std::make_shared<RetiredValue>(std::move(value)));
}

// The cache takes the new list; the old one is retired.
template <class T> void replace(SharedList<T>& cache, SharedList<T> next) {
    SharedList<T> old = std::exchange(cache, std::move(next));
    if (old != cache)
        retire(std::move(old));
}

// How many retired values wait for their last other holder (tests).
int retiredWaiting();

} // namespace bvxdata
