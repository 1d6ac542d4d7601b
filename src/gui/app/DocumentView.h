#pragma once

// Update hints: the contract between the views that change the shared model and the views
// that show it.
enum class UpdateHint {
    kFilterChanged = 3000,
    kHighlightChanged = 3001,
    kVisibilityChanged = 3002,
    kShapeChanged = 3003,
    kReordered = 3004,
    kFocusedSetChanged = 3005,
};

// A view of the document: it learns of model changes through update hints.
class CDocumentView {
public:
    virtual ~CDocumentView() = default;
    virtual void OnUpdate(UpdateHint hint) = 0;
};
