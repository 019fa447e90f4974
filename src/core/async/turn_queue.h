#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <memory>

// The end of one turn, which the next turn waits for.
class TurnEnd : public QObject {
    Q_OBJECT

public:
    bool hasEnded() const { return _ended; }
    void end();

signals:
    void ended();

private:
    bool _ended = false;
};

// Lets the tasks on one resource run one at a time, in the order in which they asked, whether the one
// before ended in success or failure.
class TurnQueue {
public:
    // Held while the task runs; the turn ends when it is destroyed.
    class Turn {
    public:
        explicit Turn(std::shared_ptr<TurnEnd> end) : _end(std::move(end)) {}
        Turn(Turn&& other) noexcept = default;
        Turn& operator=(Turn&& other) noexcept;
        ~Turn();

    private:
        std::shared_ptr<TurnEnd> _end;
    };

    TurnQueue() = default;
    TurnQueue(const TurnQueue&) = delete;
    TurnQueue& operator=(const TurnQueue&) = delete;

    // Takes the next turn at once and waits until every turn taken before it has ended. A waiting turn
    // that is abandoned still ends, so the turns after it are not stuck. The queue may go while turns wait.
    QCoro::Task<Turn> next();

private:
    static QCoro::Task<Turn> _waitFor(std::shared_ptr<TurnEnd> previous, Turn turn);

    std::shared_ptr<TurnEnd> _last;
};
