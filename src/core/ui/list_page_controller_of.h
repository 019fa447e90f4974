#pragma once

#include "core/bloc/bloc.h"
#include "core/ui/list_page_controller.h"

#include <QPointer>
#include <memory>
#include <type_traits>
#include <utility>

namespace list_page_detail {
template <class> struct BlocTypes;
template <class E, class S> struct BlocTypes<Bloc<E, S>> {
    using Event = E;
    using State = S;
};
template <class E, class S> Bloc<E, S>& asBloc(Bloc<E, S>&);
} // namespace list_page_detail

// A list page's controller with its state holder: made with its repositories on first use, closed when the
// page goes. On each new state the page's listener runs first, then what the view shows is published.
template <class BlocT> class ListPageControllerOf : public ListPageController {
    using Types = list_page_detail::BlocTypes<
        std::remove_cvref_t<decltype(list_page_detail::asBloc(std::declval<BlocT&>()))>>;

public:
    using Event = typename Types::Event;
    using State = typename Types::State;

    ~ListPageControllerOf() override {
        // Handlers still running stop at their guards.
        if (_bloc)
            _bloc->close();
    }

    BlocT& bloc() {
        if (!_bloc) {
            _bloc = createBloc();
            QObject::connect(_bloc.get(), &BlocBase::stateChanged, this, [this] { _onStateChanged(); });
        }
        return *_bloc;
    }

protected:
    using ListPageController::ListPageController;

    // The page's repositories and state holder.
    virtual std::unique_ptr<BlocT> createBloc() = 0;
    virtual Reading read(const State& state) const = 0;
    // The side effects of a new state, in order.
    virtual void listen(const State& state) = 0;
    virtual Event dataRequestEvent() const = 0;
    virtual Event refreshEvent() const = 0;
    virtual Event retryEvent() const { return dataRequestEvent(); }

    // The handshake with the page's state holder as the receiver of the complete event.
    void handshake(QString permissionKey, std::function<void()> openDialog, Event complete) {
        const QPointer<BlocT> receiver(&bloc());
        runHandshake(std::move(permissionKey), std::move(openDialog),
                     [receiver, complete = std::move(complete)] {
                         if (receiver)
                             receiver->add(complete);
                     });
    }

private:
    bool isInitial() final { return read(bloc().state()).initial; }
    void postDataRequest() final { bloc().add(dataRequestEvent()); }
    void postRefresh() final { bloc().add(refreshEvent()); }
    void postRetry() final { bloc().add(retryEvent()); }

    void _onStateChanged() {
        // A copy: the listener may start work that outlives this turn.
        const State state = _bloc->state();
        listen(state);
        publish(read(state));
    }

    std::unique_ptr<BlocT> _bloc;
};
