/*
 * Keeps a list of view pointers it does not own, each at most once, and passes update hints on to
 * them in the order they were added.
 */
#include "gui/app/TavrinDoc.h"

#include <algorithm>

#include "core/import/SetFile.h"
#include "gui/app/DocumentView.h"

void CTavrinDoc::AddView(CDocumentView* view) {
    if (std::find(views_.begin(), views_.end(), view) == views_.end()) {
        views_.push_back(view);
    }
}

void CTavrinDoc::RemoveView(CDocumentView* view) {
    std::erase(views_, view);
}

void CTavrinDoc::UpdateAllViews(UpdateHint hint) {
    // A view may leave the document while reacting, so walk a copy.
    const std::vector<CDocumentView*> views = views_;
    for (CDocumentView* view : views) {
        // A view that an earlier OnUpdate removed is skipped, because its pointer may no longer be
        // valid.
        if (std::find(views_.begin(), views_.end(), view) != views_.end()) {
            view->OnUpdate(hint);
        }
    }
}

void CTavrinDoc::SetPathName(const std::string& path) {
    pathName_ = path;
    title_ = BaseNameOfPath(path);
}
