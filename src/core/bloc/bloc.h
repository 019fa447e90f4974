#pragma once

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

// The untyped part of every state holder: the change signal, the closed flag and the member timers.
class BlocBase : public QObject {
    Q_OBJECT

public:
    // True while the bloc still exists and is open. Handlers take one before a co_await and test it
    // afterwards: the bloc may have been closed or deleted while they were suspended.
    class Guard {
    public:
        explicit Guard(const BlocBase* bloc) : _bloc(bloc) {}
        explicit operator bool() const { return _bloc && !_bloc->isClosed(); }

    private:
        QPointer<const BlocBase> _bloc;
    };

    bool isClosed() const { return _closed; }
    Guard guard() const { return Guard(this); }

    // Stops the member timers; no state is emitted afterwards and queued events are dropped.
    void close();

signals:
    void stateChanged();

protected:
    explicit BlocBase(QObject* parent);

    // Called once, from the first close().
    virtual void onClose() {}

    // A repeating timer owned by the bloc, so close() stops it. Not started on a closed bloc.
    // A handler that only needs to wait uses QCoro::sleepFor: a stopped timer never resumes its waiter.
    QTimer* startPeriodicTimer(int intervalMs, std::function<void()> tick);

    static QString typeName(const std::type_info& type);
    static void reportMissingHandler(const std::type_info& bloc, const std::type_info& event);
    // Writes the failure being handled as one line.
    static void reportHandlerFailure(const std::type_info& bloc, const std::type_info& event);

private:
    bool _closed = false;
};

// A state holder: events of the variant Event go in through add(), each to the one handler of its
// type; handlers emit states of the variant State.
template <class Event, class State> class Bloc : public BlocBase {
public:
    template <class E> using Handler = std::function<QCoro::Task<>(const E&)>;

    // Queued, never run from inside the caller: a view posting from a state change must not
    // re-enter a handler. Events are dispatched in the order posted.
    void add(Event event) {
        if (isClosed())
            return;
        QMetaObject::invokeMethod(
            this, [this, event = std::move(event)]() mutable { dispatch(std::move(event)); },
            Qt::QueuedConnection);
    }

    const State& state() const { return _state; }

protected:
    explicit Bloc(State initial, QObject* parent = nullptr)
        : BlocBase(parent), _state(std::move(initial)), _handlers(std::variant_size_v<Event>) {}

    // One handler per event type, registered in the constructor. The event stays alive until the
    // handler finishes, so a handler may take it by reference across co_await.
    template <class E> void on(Handler<E> handler) {
        constexpr std::size_t index = eventIndex<E>();
        static_assert(index < std::variant_size_v<Event>, "the type is not one of the bloc's events");
        if (_handlers[index])
            qFatal("Bloc: second handler for event %s", qPrintable(typeName(typeid(E))));
        _handlers[index] = [handler = std::move(handler)](const Event& event) {
            return handler(std::get<index>(event));
        };
    }

    // on(&FeatureBloc::onLoad) for a member coroutine taking the event by value or by reference.
    template <class Derived, class Argument> void on(QCoro::Task<> (Derived::*handler)(Argument)) {
        using E = std::remove_cvref_t<Argument>;
        on<E>([this, handler](const E& event) { return (static_cast<Derived*>(this)->*handler)(event); });
    }

    // A state equal to the current one is dropped once any state was emitted; nothing is emitted
    // after close(). Handlers interleave, so a state that tells a page to redraw from the caches (the
    // "loaded" state ending a reload or a change) carries a running revision and compares by it: equality
    // may drop only a state that would draw nothing new, never a redraw.
    void emitState(State next) {
        if (isClosed() || (_emitted && sameState(_state, next)))
            return;
        _emitted = true;
        _state = std::move(next);
        emit stateChanged();
    }

private:
    using ErasedHandler = std::function<QCoro::Task<>(const Event&)>;

    template <class E> static consteval std::size_t eventIndex() {
        return []<class... Alternatives>(std::variant<Alternatives...>*) {
            // The position of the first alternative that is E.
            std::size_t index = 0;
            [[maybe_unused]] const bool found =
                ((std::is_same_v<E, Alternatives> || (++index, false)) || ...);
            return index;
        }(static_cast<Event*>(nullptr));
    }

    // Same alternative, and equal fields where the struct says what equal fields are.
    static bool sameState(const State& current, const State& next) {
        if (current.index() != next.index())
            return false;
        return std::visit(
            [](const auto& left, const auto& right) {
                using Left = std::decay_t<decltype(left)>;
                using Right = std::decay_t<decltype(right)>;
                if constexpr (!std::is_same_v<Left, Right>)
                    return false;
                else if constexpr (requires {
                                       { left == right } -> std::convertible_to<bool>;
                                   })
                    return static_cast<bool>(left == right);
                else
                    return true;
            },
            current, next);
    }

    void dispatch(Event event) {
        if (isClosed())
            return;
        const std::type_info& eventType = std::visit(
            [](const auto& alternative) -> const std::type_info& { return typeid(alternative); }, event);
        const ErasedHandler& handler = _handlers[event.index()];
        if (!handler) {
            reportMissingHandler(typeid(*this), eventType);
            return;
        }
        // Each dispatch is its own coroutine, so handlers run concurrently. The task is not kept:
        // the coroutine frees itself when it ends.
        runHandler(handler, std::move(event), typeid(*this), eventType);
    }

    // Owns copies of the handler and the event for as long as the handler runs, so neither dies
    // with the bloc. The type_info references are to static objects.
    static QCoro::Task<> runHandler(ErasedHandler handler, Event event, const std::type_info& blocType,
                                    const std::type_info& eventType) {
        try {
            co_await handler(event);
        } catch (...) {
            reportHandlerFailure(blocType, eventType);
        }
    }

    State _state;
    bool _emitted = false;
    std::vector<ErasedHandler> _handlers;
};
