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
    // False before the context set them and after it went: work that resumes later checks first.
    bool hasCanvas() const { return _canvasReader && _canvasWriter; }
    CanvasReader& canvasReader() const { return *_canvasReader; }
    CanvasWriter& canvasWriter() const { return *_canvasWriter; }

private:
    CanvasReader* _canvasReader = nullptr;
    CanvasWriter* _canvasWriter = nullptr;
};
