/*
 * Keeps at most one document open and builds its child windows. The constructor sets up two
 * factories: OpenDocumentFile runs the treemap one itself, while the matrix one is handed to the
 * main frame to call. Opening closes the previous document first, and the caption and the close
 * action follow whether a document is there.
 */
#include "gui/app/DocumentWindows.h"

#include <QString>

#include "core/import/LineReader.h"
#include "gui/app/AppActions.h"
#include "gui/app/ImportMessages.h"
#include "gui/app/TavrinDoc.h"
#include "gui/frames/ChildFrame.h"
#include "gui/frames/MainFrame.h"
#include "gui/frames/TabFrameWnd.h"
#include "gui/frames/TabWnd.h"
#include "gui/matrix/PermMatrixView.h"
#include "gui/matrix/QueryBar.h"
#include "gui/treemap/TavrinView.h"
#include "qt/MessageService.h"

namespace {
constexpr const char* kFrameTitle = "Pellin";
}  // namespace

CDocumentWindows::CDocumentWindows(CWorkspace& workspace, CMainFrame& frame, CAppActions& actions,
                                   CFileChooser& files, CMessageService& messages)
    : workspace_(workspace), frame_(frame), actions_(actions), files_(files), messages_(messages) {
    // The factories capture this, so the object must stay in place for as long as the main frame
    // may call the matrix one.
    treemapTemplate_.createFrame = [this](CTavrinDoc& document) -> QMdiSubWindow* {
        auto* tabs = new CTabWnd(
            workspace_,
            [this, &document](CTabWnd& parent) {
                return new CTavrinView(workspace_, document, &frame_, parent);
            },
            nullptr);
        return new CTabFrameWnd(document, tabs);
    };
    matrixTemplate_.createFrame = [this](CTavrinDoc& document) -> QMdiSubWindow* {
        return new CChildFrame(
            document, new CPermMatrixView(workspace_, document, &frame_, files_, messages_),
            new CQueryBar(workspace_, &frame_, files_, messages_));
    };
    frame_.SetMatrixTemplate([this](CTavrinDoc& document) {
        // The cast holds only while the matrix factory returns a CChildFrame.
        return static_cast<CChildFrame*>(matrixTemplate_.createFrame(document));
    });
}

CDocumentWindows::~CDocumentWindows() {
    CloseDocument();
}

void CDocumentWindows::CloseDocument() {
    // The child frames were built on references to the document, so they are closed before it is
    // destroyed.
    frame_.CloseDocumentFrames();
    // The caption named the closed document; only the frame's own title remains.
    if (document_) {
        frame_.setWindowTitle(kFrameTitle);
    }
    document_.reset();
    actions_.fileClose->setEnabled(false);
}

// The old document is closed before the path is tested, so a file that cannot be read leaves no
// document open.
CTavrinDoc* CDocumentWindows::OpenDocumentFile(const std::optional<std::string>& path) {
    // Documents are never modified, so closing never asks to save.
    CloseDocument();
    if (path && !CanOpenForReading(*path)) {
        messages_.ShowMessage(&frame_, kCannotOpenFile);
        return nullptr;
    }
    auto document = std::make_unique<CTavrinDoc>();
    if (path) {
        document->SetPathName(*path);
    } else {
        // The first untitled document is "Tavri1", the next "Tavri2"; closing one does not reset
        // the count.
        document->SetTitle("Tavri" + std::to_string(++untitledCount_));
    }
    auto* frame = static_cast<CTabFrameWnd*>(treemapTemplate_.createFrame(*document));
    if (frame == nullptr) {
        return nullptr;
    }
    // Moving the pointer leaves the document at its address, so the references the new frame took
    // stay valid.
    document_ = std::move(document);
    actions_.fileClose->setEnabled(true);
    frame_.AddTreemapFrame(frame);
    if (path) {
        frame_.setWindowTitle(QString(kFrameTitle) + " - " +
                              QString::fromStdString(document_->GetTitle()));
    }
    return document_.get();
}
