/*
 * Lets the user rank the pairs or triples of the loaded sets, draws the ranking in a strip of
 * diagrams and lists elements asked for by other views. A changed control leads to
 * RecomputeRanking, which counts the records at once and then either ranks them on the spot or
 * hands them to a background run whose result returns through the event queue. A generation number
 * ties each queued report to its run, so reports of a stopped run are dropped. Both ways end in
 * ShowRanking, which updates records, strip, header and significance book together. Separately,
 * the element methods gather rows for FillList, and sorting, saving and enrichment read the list
 * it fills.
 */
#include "gui/ranking/RFFFormView.h"

#include <limits>
#include <optional>
#include <utility>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStatusBar>

#include <memory>
#include <string_view>
#include <unordered_map>

#include "core/attributes/QueryMarks.h"
#include "core/import/CLocaleNumbers.h"
#include "core/model/Workspace.h"
#include "gui/app/ViewLinks.h"
#include "gui/diagrams/OrderedDiagramView.h"
#include "gui/help/HelpWindow.h"
#include "gui/ranking/MembershipRowItem.h"
#include "gui/selection/ListSorter.h"
#include "gui/selection/ReportListCtrl.h"
#include "qt/FileChooser.h"
#include "qt/MessageService.h"
#include "qt/QtDrawContext.h"
#include "qt/SaveWholeFile.h"

namespace {
constexpr const char* kSaveFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";

QString IdName(const char* name) {
    return QString::fromLatin1(name);
}

// The domain combo's index for pairs; index 1 stands for triples.
constexpr int kPairs = 0;

// The kind radios' ids: 0 Fan, 1 Venn; none checked counts as Fan.
DiagramKind KindOfRadio(int id) {
    return id == 1 ? DiagramKind::kVenn : DiagramKind::kFan;
}

// What's This? texts of the controls, by object name.
void DescribeControls(const QWidget& panel) {
    static constexpr std::pair<const char*, const char*> kTexts[] = {
        {CRFFFormView::kDomainCombo, "Ranks every pair or every triple of the loaded sets."},
        {CRFFFormView::kCriterionCombo,
         "What the pairs or triples are ranked by: the overlap metric (the shared share of "
         "their union), the intersection size (the number of elements all of them hold), how "
         "surprising that intersection is for random sets of the same sizes (-log10 of its p "
         "or of its Benjamini-Hochberg q), the odds ratio, the Jaccard index or the enrichment "
         "over the expected intersection. Pointing at the list gives each definition; Help > "
         "Tavrin Help gives the formulas."},
        {CRFFFormView::kBackgroundEdit,
         "The number of elements the sets are drawn from, for the significance, odds ratio and "
         "enrichment criteria. Left empty, it is the number of distinct elements loaded; a "
         "number smaller than that is refused."},
        {CRFFFormView::kVisibleOnlyCheck,
         "Ranks only the pairs or triples of the sets ticked in the set list; unticked, every "
         "loaded set takes part."},
        {CRFFFormView::kFanRadio, "Draws the best ten as Fan diagrams."},
        {CRFFFormView::kVennRadio, "Draws the best ten as Venn diagrams."},
        {CRFFFormView::kStrip,
         "The best ten pairs or triples, on one scale; equal values share a rank. Point at a "
         "diagram to list its elements, click a rank label to open the diagram in the "
         "Control Bar."},
        {CRFFFormView::kSaveButton, "Saves the element list below as a text file."},
        {CRFFFormView::kElementList,
         "The elements under the pointer in any view, with the sets each belongs to. Click a "
         "column header to sort."},
    };
    // The lookup is by object name, so the controls must exist and be named before this runs. A
    // name without a control is passed over.
    for (const auto& [id, text] : kTexts) {
        if (auto* control = panel.findChild<QWidget*>(IdName(id))) {
            control->setWhatsThis(text);
        }
    }
}
}  // namespace

QStringList CRFFFormView::CriterionNames() {
    QStringList names;
    // The labels go in criterion order because the combo's index is itself used as the criterion
    // number, both for ranking and for finding the odds ratio's item.
    for (int criterion = 0; criterion < kCriterionCount; ++criterion) {
        names << CriterionLabel(criterion);
    }
    return names;
}

QString CRFFFormView::CriterionDefinitions() {
    // The triple form of the overlap metric, in numbers: with 5 elements in exactly two sets and 2
    // in all three, the pairwise intersections sum to 5 + 3 * 2 = 11, and taking off the 2 leaves
    // 9, which is 5 * 1 + 2 * 2.
    return "<p>N is the background: the distinct elements loaded, or the number set under "
           "Background. k is the number of elements in all sets of the pair or triple.</p>"
           "<p><b>overlap metric</b>: pairs |A&cap;B| / |A&cup;B|; triples (|A&cap;B| + "
           "|A&cap;C| + |B&cap;C| &minus; |A&cap;B&cap;C|) / |A&cup;B&cup;C|, so elements in "
           "exactly two of the sets count once and those in all three twice.</p>"
           "<p><b>intersection size</b>: k.</p>"
           "<p><b>significance (-log10 p)</b>: pairs p = P[X &ge; k] for X ~ "
           "Hypergeometric(N, |A|, |B|), the chance that a set of |B| elements drawn at random "
           "from the background shares at least k elements with A; triples p = P[|A&cap;B&cap;C| "
           "&ge; k] for three sets of the given sizes drawn independently and at random from "
           "the background, summed exactly over the size of A&cap;B. Shown as &minus;log10 p: "
           "larger is more surprising. A set that is empty or larger than N has p = 1.</p>"
           "<p><b>significance after BH (-log10 q)</b>: the Benjamini-Hochberg q-value over "
           "the m records of the ranking, q = min over p<sub>j</sub> &ge; p of p<sub>j</sub> "
           "m / rank<sub>j</sub> (rank 1 for the smallest p), at most 1.</p>"
           "<p><b>odds ratio</b> (pairs): k (N &minus; |A| &minus; |B| + k) / ((|A| &minus; k)"
           "(|B| &minus; k)), with 0.5 added to every cell of the table when one is 0; 1 when "
           "a set is empty or fills the background.</p>"
           "<p><b>Jaccard index</b>: |A&cap;B| / |A&cup;B|; triples |A&cap;B&cap;C| / "
           "|A&cup;B&cup;C|.</p>"
           "<p><b>enrichment (observed / expected)</b>: k over the intersection expected of "
           "independent random sets, |A| |B| / N for pairs and |A| |B| |C| / N&sup2; for "
           "triples; 0 when a set is empty.</p>";
}

// The controls get their first values before Connect, so setting them starts no ranking. The panel
// stays disabled until EnableRanking(true).
CRFFFormView::CRFFFormView(CWorkspace& workspace, CViewLinks* links, CMessageService& messages)
    : workspace_(workspace), links_(links), messages_(messages), ranking_(workspace.collection) {
    setObjectName(IdName(kPanelName));
    CreateControls();
    Connect();
    EnableRanking(false);
}

CRFFFormView::~CRFFFormView() {
    // The run is cancelled before the widgets go. Reports it has already queued are addressed to
    // this panel, and Qt discards them when the panel is destroyed.
    backgroundRanking_.Cancel();
    delete rankingStatus_;  // it may sit in the main window's status bar
}

void CRFFFormView::CreateControls() {
    // Each control made here also enters controls_, which EnableRanking walks, and carries the
    // object name by which Layout finds it.
    auto label = [this](const char* id, const QString& text) {
        auto* widget = new QLabel(text, this);
        widget->setObjectName(IdName(id));
        controls_.push_back(widget);
        return widget;
    };
    auto combo = [this](const char* id, const QStringList& items) {
        auto* widget = new QComboBox(this);
        widget->setObjectName(IdName(id));
        widget->addItems(items);
        // Both combos start on their second item, so the domain first offered is the triples.
        widget->setCurrentIndex(1);
        controls_.push_back(widget);
        return widget;
    };
    domainLabel_ = label(kDomainLabel, "Domain:");
    domain_ = combo(kDomainCombo, {"between two sets", "among three sets"});
    label(kCriterionLabel, "Ranking criteria:");
    criterion_ = combo(kCriterionCombo, CriterionNames());
    criterion_->setToolTip(CriterionDefinitions());
    label(kDiagramLabel, "Diagram:");
    kindRadios_ = new QButtonGroup(this);
    // The numbers become the button ids, which KindOfRadio turns into a kind and ApplySettings
    // uses to pick the button to check.
    for (auto [id, text, value] :
         {std::tuple{+kFanRadio, "Fan Diagram", 0}, std::tuple{+kVennRadio, "Venn Diagram", 1}}) {
        auto* radio = new QRadioButton(text, this);
        radio->setObjectName(IdName(id));
        kindRadios_->addButton(radio, value);
        controls_.push_back(radio);
    }
    kindRadios_->button(0)->setChecked(true);
    label(kBackgroundLabel, "Background:");
    background_ = new QLineEdit(this);
    background_->setObjectName(IdName(kBackgroundEdit));
    background_->setPlaceholderText("loaded elements");
    background_->setToolTip(
        "The number of elements the sets are drawn from, for the "
        "significance criteria; empty: the distinct elements loaded.");
    controls_.push_back(background_);
    label(kBackgroundUnit, "elements");
    visibleOnly_ = new QCheckBox("Among the ticked sets", this);
    visibleOnly_->setObjectName(IdName(kVisibleOnlyCheck));
    controls_.push_back(visibleOnly_);

    // Made before the strip, so that the strip, a later sibling laid over the same rectangle, is
    // stacked on top of it.
    stripFrame_ = new QFrame(this);
    stripFrame_->setObjectName(IdName(kStripFrame));
    stripFrame_->setFrameShape(QFrame::Box);
    controls_.push_back(stripFrame_);
    strip_ = new COrderedDiagramView(workspace_, links_, this);
    strip_->setObjectName(IdName(kStrip));
    controls_.push_back(strip_);

    saveButton_ = new QPushButton("Save Elements List", this);
    saveButton_->setObjectName(IdName(kSaveButton));
    controls_.push_back(saveButton_);
    elementList_ = new CReportListCtrl(this);
    elementList_->setObjectName(IdName(kElementList));
    elementList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    elementList_->setHeaderLabels({"element", "belongs to"});
    elementList_->ShowGridLines(true);
    elementList_->FitColumnWidths(-1, 0);
    // Its context menu: the enrichment of the elements it lists.
    auto* enrich = new QAction("Enrichment...", elementList_);
    enrich->setObjectName("enrichElements");
    enrich->setStatusTip("Test the listed elements against gene-set collections");
    elementList_->addAction(enrich);
    elementList_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(enrich, &QAction::triggered, this, [this] { EnrichListedElements(); });
    controls_.push_back(elementList_);
    // Comes after the last control is made, since the texts are attached by looking the controls
    // up.
    DescribeControls(*this);
    strip_->setProperty(kHelpPageProperty, "diagrams.html#strip");
}

void CRFFFormView::Connect() {
    // The domain has a handler of its own because it also decides which criteria may be chosen; a
    // change of criterion can go straight to the ranking.
    connect(domain_, &QComboBox::currentIndexChanged, this, [this] { OnDomainChanged(); });
    connect(criterion_, &QComboBox::currentIndexChanged, this, [this] { RecomputeRanking(); });
    // editingFinished comes on Enter or when the box loses focus, so a number still being typed is
    // not judged.
    connect(background_, &QLineEdit::editingFinished, this, [this] { OnBackgroundEdited(); });
    connect(visibleOnly_, &QCheckBox::toggled, this, [this] { RecomputeRanking(); });
    // idClicked is not sent by setChecked, so ApplySettings can check a radio without a signal
    // blocker.
    connect(kindRadios_, &QButtonGroup::idClicked, this,
            [this](int id) { OnDiagramKind(KindOfRadio(id)); });
    connect(elementList_->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { OnHeaderClicked(column); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { OnSave(); });
}

void CRFFFormView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

// Places the controls by hand from left to right: the choices, the background column, the strip,
// and the button and list in the right quarter. For a width of 1200 with both columns 200 wide, x2
// is 206, the strip starts at 409 and is 1200 - 300 - 409 - 3 = 488 wide, so it ends at 897, three
// pixels before the list at 900.
void CRFFFormView::Layout() {
    // The first column is as wide as the longest criterion's name, so that none is cut.
    const int wC = std::max(domain_->sizeHint().width(), criterion_->sizeHint().width());
    // One combo's and one label's height serve for all rows, which keeps the two columns in line.
    const int hC = domain_->sizeHint().height();
    const int hL = domainLabel_->sizeHint().height();
    const int w = width();
    const int h = height();
    const int q = w / 4;
    // Needs a direct child of the given name, which CreateControls makes for each id placed below.
    auto place = [this](const char* id, int x, int y, int width, int height) {
        findChild<QWidget*>(IdName(id), Qt::FindDirectChildrenOnly)
            ->setGeometry(x, y, width, height);
    };
    place(kDomainLabel, 3, 3, wC, hL);
    place(kDomainCombo, 3, hL + 6, wC, hC);
    place(kCriterionLabel, 3, hL + hC + 12, wC, hL);
    place(kCriterionCombo, 3, 2 * hL + hC + 15, wC, hC);
    place(kDiagramLabel, 3, 2 * hL + 2 * hC + 24, wC, hL);
    // Both radios get the width of the wider one, but no more than the column has.
    const int wR = std::min(wC, std::max(kindRadios_->button(0)->sizeHint().width(),
                                         kindRadios_->button(1)->sizeHint().width()));
    place(kFanRadio, 3, 3 * hL + 2 * hC + 27, wR, hL);
    place(kVennRadio, 3, 4 * hL + 2 * hC + 30, wR, hL);
    // The background and the choice of sets in a second column, so that the panel stays
    // as low as the docking bar.
    const int x2 = wC + 6;
    const int unitWidth = findChild<QWidget*>(IdName(kBackgroundUnit))->sizeHint().width();
    // The box fills what the unit label leaves of the column, but never gets narrower than its
    // placeholder and a margin of 16. With a column of 200, a unit of 50 and a placeholder of 100
    // it is max(147, 116) = 147 wide.
    const int editWidth =
        std::max(wC - unitWidth - 3,
                 background_->fontMetrics().horizontalAdvance(background_->placeholderText()) + 16);
    place(kBackgroundLabel, x2, 3, wC, hL);
    place(kBackgroundEdit, x2, hL + 6, editWidth, hC);
    place(kBackgroundUnit, x2 + editWidth + 3, hL + 6, unitWidth, hC);
    const int secondWidth = std::max(editWidth + 3 + unitWidth, visibleOnly_->sizeHint().width());
    place(kVisibleOnlyCheck, x2, hL + hC + 12, secondWidth,
          std::max(hL, visibleOnly_->sizeHint().height()));
    const int stripLeft = x2 + secondWidth + 3;
    place(kStripFrame, stripLeft, 3, w - q - stripLeft - 3, h - 6);
    strip_->setGeometry(stripFrame_->geometry());
    place(kSaveButton, w - q, 3, q, hC);
    // The list starts at hC + 6 and is h - hC - 9 high, so it ends three pixels above the panel's
    // bottom edge, as the strip's frame does.
    place(kElementList, w - q, hC + 6, q, h - hC - 9);
}

// Disabled while sets are loaded: a ranking still running is cancelled.
void CRFFFormView::EnableRanking(bool enable) {
    // The cancel comes before the disabling and also puts the combos back, so a disabled panel
    // names the ranking it still shows.
    if (!enable && runningGeneration_ != 0) {
        OnCancelRanking();
    }
    for (QWidget* control : controls_) {
        control->setEnabled(enable);
    }
}

// The counterpart of ApplySettings. It reads the controls, so while a background run is under way
// it gives the ranking asked for and not yet the one shown.
CSession::RankingSettings CRFFFormView::Settings() const {
    using Domain = CSession::RankingSettings::Domain;
    CSession::RankingSettings settings;
    settings.domain = domain_->currentIndex() == kPairs ? Domain::kPairs : Domain::kTriples;
    // A combo without a choice has index -1, which is stored as criterion 0.
    settings.criterion = std::max(criterion_->currentIndex(), 0);
    settings.background = workspace_.backgroundSize;
    settings.amongTicked = visibleOnly_->isChecked();
    settings.diagramKind = StripKind();
    return settings;
}

// Takes over all settings and then ranks once. The sets must already be loaded, since the
// background is checked against them.
void CRFFFormView::ApplySettings(const CSession::RankingSettings& settings) {
    {
        // Without the blockers each changed control would start a ranking with the settings half
        // applied. They end with this block, before OnDomainChanged ranks for all of them.
        const QSignalBlocker blockDomain(domain_);
        const QSignalBlocker blockCriterion(criterion_);
        const QSignalBlocker blockTicked(visibleOnly_);
        domain_->setCurrentIndex(
            settings.domain == CSession::RankingSettings::Domain::kPairs ? kPairs : 1);
        criterion_->setCurrentIndex(settings.criterion);
        visibleOnly_->setChecked(settings.amongTicked);
        kindRadios_->button(settings.diagramKind == DiagramKind::kVenn ? 1 : 0)->setChecked(true);
        // A background below the loaded elements is dropped to 0, which means the loaded elements
        // themselves: 500 against 800 loaded elements gives 0 and an empty box.
        const bool fits = settings.background >= LoadedElementCount(workspace_.collection);
        workspace_.backgroundSize = fits ? static_cast<long>(settings.background) : 0;
        background_->setText(
            workspace_.backgroundSize > 0 ? QString::number(workspace_.backgroundSize) : QString());
    }
    // Enables the criteria of the domain and ranks.
    OnDomainChanged();
}

DiagramKind CRFFFormView::StripKind() const {
    return KindOfRadio(kindRadios_->checkedId());
}

// The significance criteria finish in the background: the strip keeps the ranking shown
// before until the new one is ready, and the status bar shows the progress with a Cancel
// that puts the combos back to the ranking shown.
void CRFFFormView::RecomputeRanking() {
    const int d = domain_->currentIndex();
    const int c = criterion_->currentIndex();
    // With no criterion chosen nothing is touched, not even a run under way.
    if (c == -1) {
        return;
    }
    // Any earlier run is stopped before the counting, so its late reports cannot replace the
    // ranking asked for now.
    StopBackgroundRanking();
    // An index that is neither pairs nor triples, such as -1 for no choice, empties the strip
    // instead of ranking.
    if (d != kPairs && d != 1) {
        ShowRanking(d, c, false);
        return;
    }
    CRankingBuild build = CountRecords(d, c);
    // Only the counting has been done so far. Criteria that need p-values go to the background
    // with the finished counts, and the others are ranked here before the call returns.
    if (NeedsPValues(c)) {
        StartBackgroundRanking(d, c, std::move(build));
        return;
    }
    ranking_.Rank(std::move(build), nullptr);
    ShowRanking(d, c, true);
}

// Where every ranking arrives, immediate or from the background. With ranked false the records are
// emptied, but the domain and criterion are noted all the same.
void CRFFFormView::ShowRanking(int domain, int criterion, bool ranked) {
    // These two name the ranking on show, and OnCancelRanking puts the combos back to them. They
    // change here and not when a run starts, as a run may still be cancelled.
    rankedDomain_ = domain;
    rankedCriterion_ = criterion;
    records_ = ranked ? ranking_.Records() : std::vector<RankingRecord>{};
    statistics_ = ranked ? ranking_.Statistics() : std::vector<COverlapStatistics>{};
    // Reads records_ and statistics_, so both must be set by now.
    RecordSignificance(domain, criterion);
    ShowCriterionInHeader();
    // Back to the left end, so that the new ranking is seen from its first diagram.
    strip_->horizontalScrollBar()->setValue(0);
    strip_->SetCriterion(criterion, criterion_->itemText(criterion));
    strip_->ShowRanking(records_, static_cast<int>(records_.size()), StripKind());
}

// Counting reads the collection and so runs here; it is quick next to the p-values.
CRankingBuild CRFFFormView::CountRecords(int domain, int criterion) {
    // A background chosen for earlier data that the loaded elements now outgrow lapses.
    if (workspace_.backgroundSize > 0 &&
        workspace_.backgroundSize < LoadedElementCount(workspace_.collection)) {
        workspace_.backgroundSize = 0;
        // clear() sends no editingFinished, so this does not start another ranking from within the
        // present one.
        background_->clear();
    }
    CRankingOptions options;
    // A size of 0 stands for the distinct elements loaded.
    options.universe = workspace_.backgroundSize;
    options.visibleOnly = visibleOnly_->isChecked();
    return domain == kPairs ? ranking_.CountPairRecords(criterion, options)
                            : ranking_.CountTripleRecords(criterion, options);
}

void CRFFFormView::StartBackgroundRanking(int domain, int criterion, CRankingBuild build) {
    // The numbers only go up, so a stopped run's number never becomes current again: if run 4
    // replaces run 3, a late report of run 3 compares 3 with 4 and is ignored. A
    // runningGeneration_ of 0 means that no run is under way.
    const std::uint64_t generation = ++lastGeneration_;
    runningGeneration_ = generation;
    ShowRankingProgress(generation, 0.0);
    QPointer<CRFFFormView> self(this);
    backgroundRanking_.Start(
        std::move(build),
        [self, generation](double fractionDone) {
            // The report is queued to the panel instead of touching the widgets directly, so the
            // label changes on the panel's own thread. The panel is tested again on arrival
            // because it may have gone in the meantime.
            QMetaObject::invokeMethod(
                self,
                [self, generation, fractionDone] {
                    if (self) {
                        self->ShowRankingProgress(generation, fractionDone);
                    }
                },
                Qt::QueuedConnection);
        },
        [self, generation, domain, criterion](std::optional<CRankingBuild> finished) {
            // The result travels the same queued way. The inner lambda is mutable so that the
            // build can be moved on to FinishBackgroundRanking instead of being copied.
            QMetaObject::invokeMethod(
                self,
                [self, generation, domain, criterion, finished = std::move(finished)]() mutable {
                    if (self) {
                        self->FinishBackgroundRanking(generation, domain, criterion,
                                                      std::move(finished));
                    }
                },
                Qt::QueuedConnection);
        });
}

// Called once at the start with 0 and then for each report. The widget is built at the first call
// and afterwards only hidden and shown again.
void CRFFFormView::ShowRankingProgress(std::uint64_t generation, double fractionDone) {
    if (generation != runningGeneration_) {
        return;
    }
    // Built here and not with the other controls, because window() gives the main window only once
    // the panel has been placed in it.
    if (rankingStatus_ == nullptr) {
        rankingStatus_ = new QWidget;
        rankingStatus_->setObjectName(IdName(kRankingStatus));
        auto* layout = new QHBoxLayout(rankingStatus_);
        layout->setContentsMargins(0, 0, 0, 0);
        rankingLabel_ = new QLabel(rankingStatus_);
        auto* cancel = new QPushButton("Cancel", rankingStatus_);
        cancel->setObjectName(IdName(kRankingCancel));
        layout->addWidget(rankingLabel_);
        layout->addWidget(cancel);
        connect(cancel, &QPushButton::clicked, this, [this] { OnCancelRanking(); });
        if (auto* mainWindow = qobject_cast<QMainWindow*>(window())) {
            // The status bar becomes the widget's parent, so the panel's own destruction would not
            // take it along; the destructor deletes it explicitly.
            mainWindow->statusBar()->addWidget(rankingStatus_);
        } else {
            rankingStatus_->setParent(this);
        }
    }
    // The fraction is cut, not rounded: 0.999 shows as 99%, and 100% appears only when everything
    // is done.
    rankingLabel_->setText(
        QString("Ranking\u2026 %1%").arg(static_cast<int>(fractionDone * 100.0)));
    // A message left from before would be drawn over the progress.
    auto* mainWindow = qobject_cast<QMainWindow*>(window());
    if (mainWindow != nullptr && !rankingStatus_->isVisible()) {
        mainWindow->statusBar()->clearMessage();
    }
    rankingStatus_->show();
}

// Runs on the panel's thread when a run's final report is delivered. It ends in one of three ways:
// the shown ranking is kept, the records are counted again, or the new ranking is shown.
void CRFFFormView::FinishBackgroundRanking(std::uint64_t generation, int domain, int criterion,
                                           std::optional<CRankingBuild> finished) {
    // The run was stopped or replaced after it had queued this report.
    if (generation != runningGeneration_) {
        return;
    }
    runningGeneration_ = 0;
    // Waits for the worker before going on, since RecomputeRanking below may start the next run.
    backgroundRanking_.Wait();
    if (rankingStatus_ != nullptr) {
        rankingStatus_->hide();
    }
    // A run that ended without a build is treated like a press of Cancel, so the combos return to
    // the ranking on show.
    if (!finished) {
        OnCancelRanking();
        return;
    }
    // Sets that came or went meanwhile (a new load disables the panel and cancels) would
    // leave records of other sets: those are counted again.
    const CSetCollection& collection = workspace_.collection;
    // Compares the number of sets and each set's size with those the build was counted from,
    // stopping at the first difference. Sizes of {10, 20} against a collection that now has {10,
    // 25} fail at the second set.
    bool sameSets = finished->sizes.size() == static_cast<std::size_t>(collection.GetCount());
    for (std::size_t s = 0; sameSets && s < finished->sizes.size(); ++s) {
        sameSets = finished->sizes[s] ==
                   static_cast<long>(collection.GetSet(static_cast<int>(s))->elements.size());
    }
    if (!sameSets) {
        RecomputeRanking();
        return;
    }
    // From here ranking_ gives the records and statistics of this build, just as after an
    // immediate Rank, so ShowRanking need not know which way was taken.
    ranking_.Adopt(std::move(*finished));
    ShowRanking(domain, criterion, true);
}

// Setting the generation to 0 is what silences reports already in the queue. The combos are left
// alone, because RecomputeRanking calls this after the user has changed them.
void CRFFFormView::StopBackgroundRanking() {
    backgroundRanking_.Cancel();
    runningGeneration_ = 0;
    if (rankingStatus_ != nullptr) {
        rankingStatus_->hide();
    }
}

// The ranking shown stays, and the combos name it again.
void CRFFFormView::OnCancelRanking() {
    StopBackgroundRanking();
    {
        // Signals are blocked because putting the combos back would otherwise start a ranking
        // anew.
        const QSignalBlocker blockDomain(domain_);
        const QSignalBlocker blockCriterion(criterion_);
        domain_->setCurrentIndex(rankedDomain_);
        criterion_->setCurrentIndex(rankedCriterion_);
    }
    // OnDomainChanged did not run for the blocked change, so the odds ratio's item is brought in
    // line with the domain here.
    EnableCriteriaOfDomain();
}

// Lets a caller have the result without returning to the event loop. The wait must come first:
// only then is the final report in the queue, and sending the panel's posted events delivers it
// before this returns.
void CRFFFormView::FinishBackgroundRankingNow() {
    backgroundRanking_.Wait();
    QCoreApplication::sendPostedEvents(this);
}

// The data tips give q-values: those of this ranking, and those of all pairs, which cost
// little, when this ranking has none.
void CRFFFormView::RecordSignificance(int domain, int criterion) {
    CSignificanceBook& book = workspace_.significance;
    // The book is emptied first, so q-values of an earlier ranking or background do not linger
    // beside the new ones.
    book.Clear();
    book.SetUniverse(ranking_.Universe());
    book.Record(records_, statistics_);
    // Only pairs ranked by a p-value criterion already bring the pairs' values. Triples by
    // significance record their own above and the pairs' here, and pairs by intersection size, for
    // example, get theirs here.
    if (domain != kPairs || !NeedsPValues(criterion)) {
        // A ranking object of its own, so that ranking_ keeps the records the strip shows.
        CRanking pairs(workspace_.collection);
        CRankingOptions options;
        options.universe = workspace_.backgroundSize;
        options.visibleOnly = visibleOnly_->isChecked();
        // The intersection size needs no p-values to rank by, so they are asked for explicitly.
        options.withPValues = true;
        pairs.RankPairs(kIntersectionSize, options);
        book.Record(pairs.Records(), pairs.Statistics());
    }
}

// The list's first header names the ranking the strip shows.
void CRFFFormView::ShowCriterionInHeader() {
    elementList_->headerItem()->setText(0, "element \u00b7 " + criterion_->currentText());
    elementList_->FitColumnWidths(-1, 0);
}

// The odds ratio has no form for three sets: with triples it cannot be chosen, and a
// ranking by it falls back to the intersection size.
void CRFFFormView::OnDomainChanged() {
    EnableCriteriaOfDomain();
    const bool triples = domain_->currentIndex() == 1;
    if (triples && !HasTripleForm(criterion_->currentIndex())) {
        // Blocked because RecomputeRanking follows anyway; otherwise the switch to the
        // intersection size would rank twice.
        const QSignalBlocker block(criterion_);
        criterion_->setCurrentIndex(kIntersectionSize);
    }
    RecomputeRanking();
}

void CRFFFormView::EnableCriteriaOfDomain() {
    const bool triples = domain_->currentIndex() == 1;
    if (auto* model = qobject_cast<QStandardItemModel*>(criterion_->model())) {
        // Disabling the item only keeps the user from picking it. It does not change a criterion
        // already chosen, which is why OnDomainChanged switches that itself.
        model->item(kOddsRatio)->setEnabled(!triples);
    }
}

// An empty box means the loaded elements; a background smaller than them is refused.
void CRFFFormView::OnBackgroundEdited() {
    const QString text = background_->text().trimmed();
    long size = 0;
    if (!text.isEmpty()) {
        const long loaded = LoadedElementCount(workspace_.collection);
        // The loaded count is the lower bound: with 800 elements loaded, 1000 is taken, while 500
        // or a word gives no value and leads to the message.
        const std::optional<long> typed =
            ParseWholeNumber<long>(text.toStdString(), loaded, std::numeric_limits<long>::max());
        size = typed.value_or(0);
        if (!typed) {
            messages_.ShowMessage(this, "The background must be a whole number of at least the " +
                                            std::to_string(loaded) + " distinct elements loaded.");
            // The box returns to the background in force, or to empty when that is the loaded
            // elements, so it never keeps showing a refused entry.
            background_->setText(workspace_.backgroundSize > 0
                                     ? QString::number(workspace_.backgroundSize)
                                     : QString());
            return;
        }
    }
    // Leaving the box without a change also ends an edit, and then nothing is ranked again.
    if (size != workspace_.backgroundSize) {
        workspace_.backgroundSize = size;
        RecomputeRanking();
    }
}

void CRFFFormView::OnVisibleSetsChanged() {
    // Ticks in the set list matter only to a ranking limited to the ticked sets.
    if (visibleOnly_->isChecked()) {
        RecomputeRanking();
    }
}

void CRFFFormView::OnDiagramKind(DiagramKind kind) {
    if (records_.empty()) {
        return;
    }
    strip_->horizontalScrollBar()->setValue(0);
    // The same records are drawn in the other kind; nothing is counted or ranked again.
    strip_->ShowRanking(records_, static_cast<int>(records_.size()), kind);
}

void CRFFFormView::OnHeaderClicked(int column) {
    // Only the element and membership columns sort on a click, and sortDirection_ has a slot for
    // each. Attribute and query columns do not react.
    if (elementList_->topLevelItemCount() == 0 || column < 0 || column > 1) {
        return;
    }
    auto& direction = sortDirection_[static_cast<std::size_t>(column)];
    // Each column remembers its own direction. After a fill both are 0, so the first click gives
    // 1, the second 0, and so on.
    direction = direction == 1 ? 0 : 1;
    {
        CListSorter sorter(*elementList_, column, false);
        sorter.Sort(direction == 1);
    }
    elementList_->ShowSortArrow(column, direction == 1);
}

CRFFFormView::Row CRFFFormView::MakeRow(const std::string& name, const MembershipBits& bits,
                                        int count) const {
    return {name, bits, count};
}

// Appends the elements of one set that pass the test, in the set's own order. The elements,
// memberships and counts are parallel arrays read at the same index. An unknown set adds nothing.
void CRFFFormView::AddSetRows(std::vector<Row>& rows, int s,
                              const std::function<bool(const MembershipBits&)>& accept) const {
    const CSet* set = workspace_.collection.GetSet(s);
    if (set == nullptr) {
        return;
    }
    for (std::size_t j = 0; j < set->elements.size(); ++j) {
        if (accept(set->membership[j])) {
            rows.push_back(MakeRow(set->elements[j], set->membership[j], set->membershipCount[j]));
        }
    }
}

// Lists the elements shared by the given sets, where -1 stands for no set. Without a first set the
// list is emptied.
void CRFFFormView::ShowGroupElements(int a, int b, int c) {
    std::vector<Row> rows;
    if (a != -1) {
        MembershipBits group;
        for (int s : {a, b, c}) {
            // Without a second set no bit is set, and the empty group lets through all elements of
            // set a.
            if (s >= 0 && b != -1) {
                group.Set(static_cast<std::size_t>(s));
            }
        }
        // Going through set a is enough, since a shared element must be in it. Further memberships
        // do no harm: for a = 2, b = 5, c = -1 an element in sets 2, 5 and 7 is listed, and one in
        // 2 and 7 is not.
        AddSetRows(rows, a, [&group](const MembershipBits& m) { return (m & group) == group; });
    }
    FillList(rows);
}

// With column -1 the whole set s is listed; otherwise the elements one matrix column stands for,
// whatever s is. A column out of range empties the list.
void CRFFFormView::ShowMatrixFocus(int s, int c) {
    std::vector<Row> rows;
    const CPermMatrix& matrix = workspace_.matrix;
    if (c == -1) {
        AddSetRows(rows, s, [](const MembershipBits&) { return true; });
    } else if (c >= 0 && c < matrix.GetColumnCount()) {
        const auto column = static_cast<std::size_t>(c);
        rows.push_back(MakeRow(matrix.Elements()[column], matrix.Membership()[column],
                               matrix.MembershipCounts()[column]));
        const CColumnGroup& group = matrix.ColumnGroups()[column];
        // The column's own element is already in, and the extra ones follow each other in
        // GroupMembers, which holds indexes into the universe arrays. A firstMember of 10 with
        // extra 3 reads places 10, 11 and 12, which makes four rows in all.
        for (int m = group.firstMember; m < group.firstMember + group.extra; ++m) {
            const auto u =
                static_cast<std::size_t>(matrix.GroupMembers()[static_cast<std::size_t>(m)]);
            rows.push_back(MakeRow(matrix.UniverseNames()[u], matrix.UniverseBits()[u],
                                   matrix.UniverseCounts()[u]));
        }
    }
    FillList(rows);
}

void CRFFFormView::ShowPatternElements(int s, const MembershipBits& m) {
    std::vector<Row> rows;
    if (s != -1) {
        // The memberships must equal the pattern exactly, unlike in ShowGroupElements: for a
        // pattern of two sets, an element that is also in a third is left out. An empty pattern
        // accepts the whole set.
        AddSetRows(rows, s, [&m](const MembershipBits& bits) { return m.None() || bits == m; });
    }
    FillList(rows);
}

void CRFFFormView::ShowElements(const std::vector<std::string>& names) {
    // The keys are views of the collection's own strings, which must stay unchanged while the map
    // is in use.
    std::unordered_map<std::string_view, Row> known;
    const CSetCollection& collection = workspace_.collection;
    for (int k = 0; k < collection.GetCount(); ++k) {
        const CSet& set = *collection.GetSet(k);
        for (std::size_t j = 0; j < set.elements.size(); ++j) {
            // An element in several sets is met several times, and its first row is kept.
            known.try_emplace(set.elements[j],
                              MakeRow(set.elements[j], set.membership[j], set.membershipCount[j]));
        }
    }
    std::vector<Row> rows;
    for (const std::string& name : names) {
        // Names found in no loaded set are dropped. The others keep the order in which they were
        // given.
        if (const auto found = known.find(name); found != known.end()) {
            rows.push_back(found->second);
        }
    }
    FillList(rows);
}

void CRFFFormView::FillList(const std::vector<Row>& rows) {
    // Painting is held back while the list is rebuilt, so both ways out of this method must turn
    // it on again.
    elementList_->setUpdatesEnabled(false);
    elementList_->clear();
    // A column per attribute after the memberships.
    const CElementAttributes& attributes = workspace_.attributes;
    // The first header is carried over, because ShowCriterionInHeader has put the criterion's name
    // into it.
    QStringList headers{elementList_->headerItem()->text(0), "belongs to"};
    for (int a = 0; a < attributes.ColumnCount(); ++a) {
        headers.append(QString::fromStdString(attributes.Column(a).name));
    }
    elementList_->setHeaderLabels(headers);
    if (rows.empty()) {
        elementList_->setUpdatesEnabled(true);
        return;
    }
    // One list of set names is shared by all rows and lives until the last of them is gone, so a
    // large list does not hold a copy per row.
    auto names = std::make_shared<std::vector<std::string>>();
    for (int k = 0; k < workspace_.collection.GetCount(); ++k) {
        names->push_back(workspace_.collection.GetSet(k)->name);
    }
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const Row& row : rows) {
        // The rows keep this pointer and read the values when a cell is asked for. With no
        // attributes they get null and have only the first two columns to fill.
        items.append(new CMembershipRowItem(row.element, row.bits, row.count, names,
                                            attributes.Empty() ? nullptr : &attributes));
    }
    elementList_->addTopLevelItems(items);
    // Must follow the adding of the items, since it reads the element names back from the list's
    // rows.
    ShowQueryColumns();
    elementList_->setUpdatesEnabled(true);
    // The new rows are in the order they were gathered, so the sort state and the arrow are reset
    // to unsorted.
    sortDirection_ = {0, 0};
    elementList_->ShowSortArrow(-1, false);
    elementList_->FitColumnWidths(-1, 0);
}

void CRFFFormView::ShowQueryColumns() {
    // The query columns come last and are told apart by a mark on their headers, so the
    // list's other columns may change without them.
    constexpr int kQueryColumnRole = Qt::UserRole + 7;
    QTreeWidgetItem* header = elementList_->headerItem();
    int first = elementList_->columnCount();
    // Steps back from the last column over the marked ones. With two fixed columns, one attribute
    // and two query columns, first goes from 5 to 3; one remaining query then gives a count of 4.
    while (first > 0 && header->data(first - 1, kQueryColumnRole).toBool()) {
        --first;
    }
    const std::vector<CQueryMark>& marks = workspace_.queryMarks;
    elementList_->setColumnCount(first + static_cast<int>(marks.size()));
    for (std::size_t q = 0; q < marks.size(); ++q) {
        const int column = first + static_cast<int>(q);
        header->setText(column, QString::fromStdString(marks[q].text));
        header->setData(column, kQueryColumnRole, true);
        const COLORREF colour = marks[q].colour;
        header->setForeground(column, ToQColor(colour));
    }
    // The columns of earlier queries are already cut off by the new column count, so there is
    // nothing left to fill.
    if (marks.empty()) {
        return;
    }
    std::vector<std::string> names;
    const int rows = elementList_->topLevelItemCount();
    names.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        // The names are taken in the order of the rows as they stand, so the masks match them by
        // index even after a sort.
        names.push_back(elementList_->topLevelItem(row)->text(0).toStdString());
    }
    const std::vector<std::uint8_t> masks =
        QueryMaskOfElements(names, workspace_.attributes, marks);
    for (int row = 0; row < rows; ++row) {
        QTreeWidgetItem* item = elementList_->topLevelItem(row);
        for (std::size_t q = 0; q < marks.size(); ++q) {
            // Bit q of a row's mask answers query q: a mask of 5, binary 101, ticks the first and
            // third query columns and blanks the second.
            const bool match = (masks[static_cast<std::size_t>(row)] >> q) & 1u;
            // These columns lie after the attributes, so the row's data() passes them to the base
            // item, where setText stores the mark.
            item->setText(first + static_cast<int>(q), match ? "\u2713" : "");
        }
    }
}

void CRFFFormView::EnrichListedElements() {
    std::vector<std::string> elements;
    // Takes all rows of the list, whether selected or not.
    for (int row = 0; row < elementList_->topLevelItemCount(); ++row) {
        elements.push_back(elementList_->topLevelItem(row)->text(0).toStdString());
    }
    if (links_ != nullptr && !elements.empty()) {
        links_->EnrichSelection("the listed elements", elements);
    }
}

// Every column of the list; a header line names them when there are more than the element
// and its sets, so the list of old stays as it was.
std::string CRFFFormView::ElementListText() const {
    std::string text;
    const int columns = elementList_->columnCount();
    const auto line = [&text, columns](const QTreeWidgetItem& item) {
        for (int c = 0; c < columns; ++c) {
            // Asking for the text makes each row write its memberships if it has not done so yet,
            // so a save formats the rows the list never showed.
            text += (c == 0 ? "" : "\t") + item.text(c).toStdString();
        }
        text += '\n';
    };
    if (columns > 2) {
        // Works on a copy, so the plain names go to the file while the header on screen keeps the
        // criterion's name.
        QTreeWidgetItem header(*elementList_->headerItem());
        header.setText(0, "element");
        header.setText(1, "sets");
        line(header);
    }
    for (int row = 0; row < elementList_->topLevelItemCount(); ++row) {
        line(*elementList_->topLevelItem(row));
    }
    return text;
}

// Written through a save file, so a failed write never leaves a truncated file behind.
void CRFFFormView::OnSave() {
    // Does nothing while the list is empty or no file chooser has been set.
    if (elementList_->topLevelItemCount() == 0 || files_ == nullptr) {
        return;
    }
    const auto path =
        files_->ChooseSaveFile(this, CFileRequest{"", "txt", kSaveFilter, false, "elements"});
    // No path means that the dialog was cancelled, which is not reported.
    if (!path) {
        return;
    }
    std::string error;
    if (!SaveWholeFile(*path, ElementListText(), error, workspace_.DataFiles())) {
        messages_.ShowMessage(this, "Cannot save the elements list to " + *path + ": " + error);
    }
}
