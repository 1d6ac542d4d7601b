#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QPointer>

#include "core/model/Session.h"
#include "core/stats/EnrichmentRun.h"
#include "gui/stats/EnrichmentResultsView.h"
#include "qt/FigureWriter.h"

class CAppSettings;
class CEnrichmentDlg;
class CFileChooser;
class CMessageService;
class CSetCollection;
class QWidget;

// "Enrichment..." from any selection: asks for the collections, bounds and background,
// runs the test, and shows the result in the results view, which the window places in a
// tab of its own. It keeps the settings last used for the next time (and the session) and
// the collections used in the program's settings.
class CEnrichmentController {
public:
    // What the window does for the controller.
    struct CHooks {
        // Places the results view in the window and brings it to the front.
        std::function<void(CEnrichmentResultsView& view)> showResults;
        // Marks the elements of the category the user picked in the results.
        std::function<void(const std::vector<std::string>& elements)> markElements;
        // Adds a set of the elements; false when it was not added.
        std::function<bool(const std::string& name, const std::vector<std::string>& elements)>
            addSet;
        std::function<void(const CFigure& figure)> exportFigure;
        // Orders the matrix's columns by their significance for the chosen category.
        std::function<void()> sortColumns;
        // The data files of the open sets and attributes, which no export may replace.
        std::function<std::vector<std::string>()> dataFiles;
    };

    CEnrichmentController(const CSetCollection& collection, CMessageService& messages,
                          CHooks hooks);
    ~CEnrichmentController();

    void SetFileChooser(CFileChooser* files) { files_ = files; }
    void SetSettingsStore(CAppSettings* store) { store_ = store; }
    // The gene-set collections the loaded sets came from, offered first.
    void SetLoadedCollections(std::function<std::vector<std::string>()> loaded) {
        loadedCollections_ = std::move(loaded);
    }
    // Shows the dialog and returns whether it was accepted: modal by default; tests drive
    // the dialog in its place.
    void SetDialogRunner(std::function<bool(CEnrichmentDlg& dialog)> runner) {
        runDialog_ = std::move(runner);
    }

    // Asks and tests; a failure is told in a message and leaves the last result on show.
    void Enrich(QWidget* owner, const std::string& selection,
                const std::vector<std::string>& elements);

    // Adds a set of the elements through the window and keeps it for the session; false
    // when the window did not add it.
    bool AddListedSet(const std::string& name, const std::vector<std::string>& elements);
    // The sets added since the last import, in order.
    const std::vector<CSession::ListedSet>& AddedSets() const { return added_; }
    // A new import starts: the sets added to the old ones are gone.
    void ForgetAddedSets() { added_.clear(); }

    const CEnrichmentSettings& LastSettings() const { return last_; }
    void SetLastSettings(const CEnrichmentSettings& settings) { last_ = settings; }
    // Null until the first result; the window owns it once it is placed.
    CEnrichmentResultsView* Results() const { return results_; }

private:
    std::vector<std::string> OfferedCollections() const;
    void Remember(const CEnrichmentSettings& settings);

    const CSetCollection& collection_;
    CMessageService& messages_;
    CHooks hooks_;
    std::function<std::vector<std::string>()> loadedCollections_;
    std::function<bool(CEnrichmentDlg& dialog)> runDialog_;
    CFileChooser* files_ = nullptr;
    CAppSettings* store_ = nullptr;
    CEnrichmentSettings last_;
    std::vector<CSession::ListedSet> added_;
    QPointer<CEnrichmentResultsView> results_;
};
