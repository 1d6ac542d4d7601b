/*
 * Runs an enrichment for a selection from start to finish: the dialog gathers the settings, the
 * test runs over the shared set collection, and one results view, reused from run to run, shows
 * the outcome. Actions in that view come back through callbacks to the window's hooks, some by way
 * of this controller, which records the sets that were added. Enrich does nothing until a file
 * chooser is set; the settings store and the source of loaded collections are optional.
 */
#include "gui/stats/EnrichmentController.h"

#include <algorithm>

#include "core/model/SetCollection.h"
#include "gui/stats/EnrichmentDlg.h"
#include "qt/AppSettings.h"
#include "qt/BusyCursor.h"
#include "qt/MessageService.h"

CEnrichmentController::CEnrichmentController(const CSetCollection& collection,
                                             CMessageService& messages, CHooks hooks)
    : collection_(collection), messages_(messages), hooks_(std::move(hooks)) {}

// The view outlives the controller in the window; it must not call back into it then.
CEnrichmentController::~CEnrichmentController() {
    // The QPointer reads null if the view was destroyed first, so only a live view is touched.
    if (results_) {
        results_->onCategoryChosen = {};
        results_->onAddAsSet = {};
        results_->canAddSet = {};
        results_->onExportFigure = {};
        results_->onSortColumns = {};
    }
}

// Loaded collections come before recent ones, and a repeated path keeps its first place: loaded
// {a} with recent {b, a} gives {a, b}.
std::vector<std::string> CEnrichmentController::OfferedCollections() const {
    std::vector<std::string> offered;
    const auto offer = [&offered](const std::string& path) {
        if (std::find(offered.begin(), offered.end(), path) == offered.end()) {
            offered.push_back(path);
        }
    };
    if (loadedCollections_) {
        for (const std::string& path : loadedCollections_()) {
            offer(path);
        }
    }
    if (store_ != nullptr) {
        for (const QString& path : store_->RecentCollections()) {
            offer(path.toStdString());
        }
    }
    return offered;
}

void CEnrichmentController::Remember(const CEnrichmentSettings& settings) {
    last_ = settings;
    if (store_ == nullptr) {
        return;
    }
    // The first collection ends up most recent.
    for (auto path = settings.collections.rbegin(); path != settings.collections.rend(); ++path) {
        store_->AddRecentCollection(QString::fromStdString(*path));
    }
}

bool CEnrichmentController::AddListedSet(const std::string& name,
                                         const std::vector<std::string>& elements) {
    // A missing hook counts as a refusal, so added_ lists only sets the window accepted.
    if (!hooks_.addSet || !hooks_.addSet(name, elements)) {
        return false;
    }
    added_.push_back({name, elements});
    return true;
}

void CEnrichmentController::Enrich(QWidget* owner, const std::string& selection,
                                   const std::vector<std::string>& elements) {
    if (files_ == nullptr) {
        return;
    }
    const QString title = QString::fromStdString(selection);
    CEnrichmentDlg dialog(owner, *files_, messages_, OfferedCollections(), last_, title);
    const bool accepted = runDialog_ ? runDialog_(dialog) : dialog.exec() == QDialog::Accepted;
    if (!accepted) {
        return;
    }
    // Remembered before the test runs, so the next dialog starts from these choices even if this
    // run fails.
    Remember(dialog.Settings());
    std::string error;
    std::optional<CEnrichmentRun> run;
    {
        // The inner block ends the busy cursor's lifetime before a message can be shown.
        CBusyCursor busy;
        run = RunEnrichment(dialog.Settings(), collection_, elements, error);
    }
    if (!run) {
        messages_.ShowMessage(owner, "Enrichment of " + selection + ": " + error);
        return;
    }
    // Wired once per view. The view keeps the file chooser set at this moment; a destroyed view
    // reads as null and is built anew.
    if (!results_) {
        results_ = new CEnrichmentResultsView(*files_, messages_, owner);
        results_->onCategoryChosen = hooks_.markElements;
        results_->dataFiles = hooks_.dataFiles;
        results_->onAddAsSet = [this](const std::string& name,
                                      const std::vector<std::string>& members) {
            return AddListedSet(name, members);
        };
        results_->canAddSet = [this] { return collection_.GetCount() < kMaxSets; };
        results_->onExportFigure = hooks_.exportFigure;
        // Left empty without a hook, because the view enables its sort button only when this
        // callback is set.
        if (hooks_.sortColumns) {
            // The category sorted by is the chosen one, which the ordering reads.
            results_->onSortColumns = [this](int /*category*/) { hooks_.sortColumns(); };
        }
    }
    results_->ShowRun(std::make_shared<CEnrichmentRun>(std::move(*run)), title);
    if (hooks_.showResults) {
        hooks_.showResults(*results_);
    }
}
