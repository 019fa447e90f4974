#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// What a link to support does when the platform cannot open it: nothing, or a message bar saying so.
enum class LinkFailureReport { Silent, Warning };

// The Support Info dialog's contact and its two launchers: tapping the telephone number opens a "tel"
// link, tapping the e-mail address a "mailto" link, each only when the platform can open it.
class SupportInfoDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showSupportInfoDialog")
    Q_PROPERTY(QString phone READ phone CONSTANT)
    Q_PROPERTY(QString email READ email CONSTANT)

public:
    static constexpr int warningDurationMs = 4000;

    explicit SupportInfoDialogController(LinkFailureReport report, QObject* parent = nullptr);

    QString phone() const;
    QString email() const;
    LinkFailureReport linkFailureReport() const { return _report; }

    static QUrl phoneLink();
    static QUrl emailLink();

    Q_INVOKABLE void launchPhone();
    Q_INVOKABLE void launchEmail();

private:
    void _launch(const QUrl& link, const QString& failureText);

    LinkFailureReport _report;
};
