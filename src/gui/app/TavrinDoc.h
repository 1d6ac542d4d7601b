#pragma once

#include <string>
#include <vector>

#include "core/import/KestrixTables.h"
#include "gui/app/DocumentView.h"

// The document: a common owner of the views with the update-hint channel, and the two
// tables of the Kestrix import. The sets live in the workspace, so the document reads and
// writes no file and is never modified.
class CTavrinDoc {
public:
    CTavrinDoc() = default;
    CTavrinDoc(const CTavrinDoc&) = delete;
    CTavrinDoc& operator=(const CTavrinDoc&) = delete;

    void AddView(CDocumentView* view);
    void RemoveView(CDocumentView* view);
    const std::vector<CDocumentView*>& Views() const { return views_; }

    // Calls OnUpdate of every view, in view order, before returning.
    void UpdateAllViews(UpdateHint hint);

    // Path the document was opened for (empty when untitled) and the title shown for it.
    void SetPathName(const std::string& path);
    const std::string& GetPathName() const { return pathName_; }
    void SetTitle(const std::string& title) { title_ = title; }
    const std::string& GetTitle() const { return title_; }

    // categories and geneCategories of the Kestrix reports.
    CKestrixTables kestrix;

private:
    std::vector<CDocumentView*> views_;
    std::string pathName_;
    std::string title_;
};
