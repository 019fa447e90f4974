#pragma once

#include "bloc/widget/widget_bloc.h"
#include "data/models/hmi_widget_view.h"
#include "widgets/hmi/hmi_widget_model_ref.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The C++ side of one widget view on the canvas, made with the view (HmiWidgetFrame) and living as long as
// it: it owns the widget's WidgetBloc, runs the listener of its states, and tells the frame and the body
// when to read the model again. The model points back at it (HmiWidgetModel::hmiWidget), so the editor
// reaches the view shown last. Until the view is complete ("built") every posting call is dropped.
class HmiWidget : public QObject, public HmiWidgetView {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(HmiWidgetView)
    Q_PROPERTY(HmiWidgetModelRef model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool built READ built NOTIFY builtChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    // Counts the redraws of the body: every new state and every change of the model.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    Q_PROPERTY(QString title READ title NOTIFY revisionChanged)
    Q_PROPERTY(QString type READ type NOTIFY revisionChanged)
    Q_PROPERTY(bool writeable READ writeable NOTIFY revisionChanged)
    // Status numbers of the model's command statuses; empty when it has none.
    Q_PROPERTY(QList<int> commandStatuses READ commandStatuses NOTIFY revisionChanged)
    Q_PROPERTY(QStringList defaultTags READ defaultTags NOTIFY revisionChanged)
    // The values shown are old (a failed refresh, or one that did not carry the widget).
    Q_PROPERTY(bool valuesStale READ valuesStale NOTIFY revisionChanged)

public:
    enum class State { Unitialized, Normal, Edit, Updated, UpdateCommandStatus };
    Q_ENUM(State)

    explicit HmiWidget(QObject* parent = nullptr);
    ~HmiWidget() override;

    HmiWidgetModelRef model() const { return _model; }
    void setModel(const HmiWidgetModelRef& model);

    bool built() const { return _built; }
    State state() const;
    int revision() const { return _revision; }
    QString title() const;
    QString type() const;
    bool writeable() const;
    QList<int> commandStatuses() const;
    QStringList defaultTags() const;
    bool valuesStale() const;
    // For a wrapper that is never shown (a dropped widget's): its tag names without holding the model,
    // which owns it.
    void setDefaultTags(QStringList tags);

    // Called by the view once it is complete; runs the first build.
    Q_INVOKABLE void markBuilt();

    // Selected in the editor.
    Q_INVOKABLE void startEdit();
    // All highlights hidden.
    Q_INVOKABLE void endEdit();
    // The widget's own live values, from the refresh.
    void pushUpdate(const std::vector<HmiWidgetValueModel>& values) override;
    // After the editor has copied new command statuses into the model.
    Q_INVOKABLE void updateStatusIndicators();

    WidgetBloc* bloc() const { return _bloc; }

signals:
    void modelChanged();
    void builtChanged();
    void stateChanged();
    void revisionChanged();

private:
    void _onBlocState();
    void _build();
    void _redraw();

    HmiWidgetModelRef _model;
    QPointer<WidgetBloc> _bloc;
    QMetaObject::Connection _modelConnection;
    std::optional<QStringList> _defaultTags;
    bool _built = false;
    int _revision = 0;
};
