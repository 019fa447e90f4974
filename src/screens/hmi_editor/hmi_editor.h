#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

struct HmiModel;

// The body of the home page: for now it only shows which HMI is open.
class HmiEditor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page")
    Q_PROPERTY(QString hmiName READ hmiName NOTIFY hmiLoaded)

public:
    explicit HmiEditor(QObject* parent = nullptr);
    ~HmiEditor() override;

    // Shows the HMI, which becomes the current HMI.
    void loadHmi(std::shared_ptr<HmiModel> hmi);
    const std::shared_ptr<HmiModel>& hmi() const { return _hmi; }
    QString hmiName() const;

signals:
    // After every load, also of the HMI already shown.
    void hmiLoaded();

private:
    std::shared_ptr<HmiModel> _hmi;
};
