/*
 * Keeps the HMI list stream for its one consumer. addToHmiListStream always queues the list in
 * _pending first and delivers only once someone listens. listenToHmiListStream connects the
 * listener and then flushes the queue, so lists added earlier arrive in the order they were added.
 */
#include "data/repository/i_hmi_repository.h"

#include "core/errors/exceptions.h"

IHmiRepository::IHmiRepository(QObject* parent) : QObject(parent) {}

IHmiRepository::~IHmiRepository() = default;

QMetaObject::Connection IHmiRepository::listenToHmiListStream(const QObject* receiver,
                                                              HmiListListener onList) {
    if (_listened)
        throw StateError(QStringLiteral("Stream has already been listened to."));
    _listened = true;
    const QMetaObject::Connection connection =
        connect(this, &IHmiRepository::hmiListStream, receiver, std::move(onList));
    _deliverPending();
    return connection;
}

void IHmiRepository::addToHmiListStream(HmiList list) {
    _pending.push_back(std::move(list));
    if (_listened)
        _deliverPending();
}

void IHmiRepository::_deliverPending() {
    // A listener that adds a list while it receives one gets it after the ones before it.
    if (_delivering)
        return;
    struct Delivering {
        bool& flag;
        ~Delivering() { flag = false; }
    } delivering{_delivering = true};
    while (!_pending.empty()) {
        const HmiList list = std::move(_pending.front());
        _pending.pop_front();
        emit hmiListStream(list, QPrivateSignal());
    }
}
