#pragma once

// A view of the document: it learns of model changes through update hints.
class CDocumentView {
public:
    virtual ~CDocumentView() = default;
    virtual void OnUpdate(CDocumentView* sender, int hint) = 0;
};
