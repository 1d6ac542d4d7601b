/*
 * Joins a table of element attributes to the sets already loaded. The command is a chain of steps,
 * and each can end it: elements must be loaded, a file chosen, its table read, the dialog accepted
 * and the join made by the workspace's attribute store. A failed step shows one message and a
 * cancelled one ends silently. The main frame is told of new attributes only after a successful
 * join.
 */
#include "gui/app/AttributeCommands.h"

#include <QDialog>
#include <variant>

#include "core/attributes/AttributeTableReader.h"
#include "core/import/SetFile.h"
#include "core/model/Workspace.h"
#include "core/stats/EnrichmentBackground.h"
#include "gui/frames/MainFrame.h"
#include "gui/import/AttributeLoadDlg.h"
#include "qt/FileChooser.h"
#include "qt/MessageService.h"

namespace {

constexpr const char* kAttributesTitle = "Load Element Attributes";
constexpr const char* kAttributesFilter =
    "Tables (*.csv;*.tsv;*.txt;*.csv.gz;*.tsv.gz;*.txt.gz)|*.csv;*.tsv;*.txt;*.csv.gz;*.tsv.gz;"
    "*.txt.gz|All Files (*.*)|*.*||";
constexpr const char* kNoElementsForAttributes =
    "Load some sets first: attributes are joined to the loaded elements by name.";

}  // namespace

// The arguments are kept as references, the dialog runner included, so the std::function passed in
// must outlive this object; a lambda converted at the call would be gone too early.
CAttributeCommands::CAttributeCommands(CWorkspace& workspace, CMainFrame& frame,
                                       CFileChooser& files, CMessageService& messages,
                                       const DialogRunner& runDialog)
    : workspace_(workspace),
      frame_(frame),
      files_(files),
      messages_(messages),
      runDialog_(runDialog) {}

void CAttributeCommands::OnLoadAttributes() {
    if (workspace_.collection.GetCount() == 0) {
        messages_.ShowMessage(&frame_, kNoElementsForAttributes);
        return;
    }
    const auto chosen =
        files_.ChooseOpenFiles(&frame_, {kAttributesTitle, "csv", kAttributesFilter, false});
    if (!chosen || chosen->empty()) {
        return;
    }
    const std::string& path = chosen->front();
    // The header offers the key columns; a table that cannot be read says why at once.
    auto read = ReadDelimitedTable(path);
    if (const auto* error = std::get_if<std::string>(&read)) {
        messages_.ShowMessage(&frame_, *error);
        return;
    }
    CAttributeLoadDlg dialog(&frame_, path, std::get<CDelimitedTable>(read).header);
    if (runDialog_(dialog) != QDialog::Accepted) {
        return;
    }
    // The table read above only supplies the dialog's header. The join works from the dialog's
    // choice and the distinct elements of the sets loaded now.
    auto loaded =
        workspace_.attributes.Load(dialog.Choice(), DistinctLoadedElements(workspace_.collection));
    if (const auto* error = std::get_if<std::string>(&loaded)) {
        messages_.ShowMessage(&frame_, *error);
        return;
    }
    messages_.ShowInformation(
        &frame_, BaseNameOfPath(path) + ": " + std::get<CAttributeLoadReport>(loaded).Message());
    frame_.AttributesChanged();
}
