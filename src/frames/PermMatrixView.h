#pragma once

#include <QWidget>

#include "app/DocumentView.h"

class CTavrinDoc;

// The permutation-matrix view as far as the frames need it: a white page that belongs to
// the document and repaints on the hints of the model, until the matrix view proper takes
// its place.
class CPermMatrixView : public QWidget, public CDocumentView {
public:
    explicit CPermMatrixView(CTavrinDoc& document);
    ~CPermMatrixView() override;

    void OnUpdate(CDocumentView* sender, int hint) override;
    // Rebuilds the matrix from the collection.
    void Rebuild();

    bool logScale = false;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CTavrinDoc& document_;
};
