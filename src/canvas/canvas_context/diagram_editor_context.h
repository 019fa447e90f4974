#pragma once

#include "canvas/canvas_context/canvas_model.h"
#include "canvas/canvas_context/canvas_state.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

class CanvasReader;
class CanvasWriter;
class PolicySet;

// A canvas model and state tied to an application's policy set, which reads and writes them only through
// the reader and writer made here. Lives as long as the editor view that shows it.
class DiagramEditorContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made in C++ with a policy set")
    Q_PROPERTY(CanvasModel* canvasModel READ canvasModel CONSTANT)
    Q_PROPERTY(CanvasState* canvasState READ canvasState CONSTANT)

public:
    explicit DiagramEditorContext(std::shared_ptr<PolicySet> policySet, QObject* parent = nullptr);
    ~DiagramEditorContext() override;

    CanvasModel* canvasModel() const { return _canvasModel; }
    CanvasState* canvasState() const { return _canvasState; }
    PolicySet& policySet() const { return *_policySet; }
    const std::shared_ptr<PolicySet>& sharedPolicySet() const { return _policySet; }
    CanvasReader& canvasReader() const { return *_canvasReader; }
    CanvasWriter& canvasWriter() const { return *_canvasWriter; }

    // The policy set's set-up, once per canvas state however often an editor view is made on it; then the
    // state notifies.
    Q_INVOKABLE void initializeDiagramEditor();

private:
    std::shared_ptr<PolicySet> _policySet;
    CanvasModel* _canvasModel;
    CanvasState* _canvasState;
    std::unique_ptr<CanvasReader> _canvasReader;
    std::unique_ptr<CanvasWriter> _canvasWriter;
};
