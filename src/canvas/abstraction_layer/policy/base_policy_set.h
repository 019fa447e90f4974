#pragma once

class CanvasReader;
class CanvasWriter;

// What every policy reads and writes the canvas through; set once by the DiagramEditorContext.
class BasePolicySet {
public:
    virtual ~BasePolicySet() = default;

    void initializePolicy(CanvasReader* reader, CanvasWriter* writer) {
        _canvasReader = reader;
        _canvasWriter = writer;
    }
    CanvasReader& canvasReader() const { return *_canvasReader; }
    CanvasWriter& canvasWriter() const { return *_canvasWriter; }

private:
    CanvasReader* _canvasReader = nullptr;
    CanvasWriter* _canvasWriter = nullptr;
};
