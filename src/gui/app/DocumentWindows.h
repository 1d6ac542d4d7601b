#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gui/app/DocTemplate.h"

class CAppActions;
class CFileChooser;
class CMainFrame;
class CMessageService;
class CTavrinDoc;
class CWorkspace;

// The one document at a time and its two windows: the treemap child made when the document
// opens and the matrix child made on demand, each through its template.
class CDocumentWindows {
public:
    CDocumentWindows(CWorkspace& workspace, CMainFrame& frame, CAppActions& actions,
                     CFileChooser& files, CMessageService& messages);
    ~CDocumentWindows();
    CDocumentWindows(const CDocumentWindows&) = delete;
    CDocumentWindows& operator=(const CDocumentWindows&) = delete;

    // Closes the current document and opens a new one, titled after the file when a path
    // is given (the file is only tested for reading). Returns the new document or null.
    CTavrinDoc* OpenDocumentFile(const std::optional<std::string>& path);
    void CloseDocument();
    CTavrinDoc* GetDocument() const { return document_.get(); }

private:
    CWorkspace& workspace_;
    CMainFrame& frame_;
    CAppActions& actions_;
    CFileChooser& files_;
    CMessageService& messages_;
    CDocTemplate treemapTemplate_;
    CDocTemplate matrixTemplate_;
    std::unique_ptr<CTavrinDoc> document_;
    int untitledCount_ = 0;
};
