#include "canvas/canvas_context/diagram_editor_context.h"

#include "canvas/abstraction_layer/policy/policy_set.h"
#include "canvas/abstraction_layer/rw/canvas_reader.h"
#include "canvas/abstraction_layer/rw/canvas_writer.h"

DiagramEditorContext::DiagramEditorContext(std::shared_ptr<PolicySet> policySet, QObject* parent)
    : QObject(parent), _policySet(std::move(policySet)), _canvasModel(new CanvasModel(this)),
      _canvasState(new CanvasState(this)),
      _canvasReader(std::make_unique<CanvasReader>(*_canvasModel, *_canvasState)),
      _canvasWriter(std::make_unique<CanvasWriter>(*_canvasModel, *_canvasState)) {
    _policySet->initializePolicy(_canvasReader.get(), _canvasWriter.get());
}

DiagramEditorContext::~DiagramEditorContext() {
    // The policy set may outlive the context; it must not reach the reader and writer freed here.
    _policySet->initializePolicy(nullptr, nullptr);
}

void DiagramEditorContext::initializeDiagramEditor() {
    if (_canvasState->initialized())
        return;
    _policySet->initializeDiagramEditor();
    _canvasState->setInitialized(true);
    // The editor is drawn from the state as the set-up left it.
    _canvasState->notifyListeners();
}
