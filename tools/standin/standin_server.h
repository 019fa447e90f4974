#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <functional>
#include <utility>

class QTcpSocket;

// One answer of the stand-in service. A delay postpones the answer (or the drop); a dropped connection is
// closed without any answer.
struct StandinAnswer {
    int status = 200;
    QByteArray body = {};
    QList<std::pair<QByteArray, QByteArray>> headers = {};
    int delayMs = 0;
    bool dropConnection = false;
};

// One request as it arrived. The path is relative to /api/ without a leading "/"; a path outside /api/
// (the configuration store's /kv/{key}) keeps its leading "/".
struct StandinRequest {
    QByteArray method;
    QString path;
    QUrlQuery query;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(QByteArrayView name) const;
};

// The stand-in REST service on 127.0.0.1, plain http. Each request is answered by, in this order: an answer
// set for its exact method and path, the latest handler whose pattern matches the whole path, the
// configuration store (GET /kv/{key}), else 404.
class StandinServer : public QAbstractHttpServer {
    Q_OBJECT

public:
    using Handler = std::function<StandinAnswer(const StandinRequest&)>;

    explicit StandinServer(QObject* parent = nullptr);
    ~StandinServer() override;

    // Returns the port listened on, 0 when it cannot listen.
    quint16 listenOnLoopback(quint16 port = 0);
    quint16 port() const { return _port; }
    QUrl apiBaseUrl() const;

    void setAnswer(QByteArray method, QString path, StandinAnswer answer);
    void setHandler(QByteArray method, QRegularExpression path, Handler handler);
    void clearRoutes();

    QList<StandinRequest> requests() const { return _requests; }
    void clearRequests() { _requests.clear(); }

    // The configuration store. A random credential is made on construction.
    void setAppConfigCredential(QString id, QByteArray secret);
    void setAppConfigValue(QString key, QString value);
    void removeAppConfigValue(QString key);
    QString appConfigConnectionString() const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Route {
        QByteArray method;
        QRegularExpression path;
        Handler handler;
    };

    StandinAnswer answerFor(const StandinRequest& request, const QHttpServerRequest& raw) const;
    StandinAnswer appConfigAnswer(const StandinRequest& request, const QHttpServerRequest& raw) const;
    void deliver(QTcpSocket* socket, const StandinAnswer& answer, bool closeAfter);

    quint16 _port = 0;
    QHash<std::pair<QByteArray, QString>, StandinAnswer> _answers;
    QList<Route> _routes;
    QList<StandinRequest> _requests;
    QString _appConfigId;
    QByteArray _appConfigSecret;
    QHash<QString, QString> _appConfigValues;
};
