#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "core/diagrams/DiagramModel.h"
#include "core/model/MembershipBits.h"
#include "core/model/Session.h"
#include "core/ranking/BackgroundRanking.h"
#include "core/ranking/Ranking.h"

class CFileChooser;
class CViewLinks;
class CMessageService;
class COrderedDiagramView;
class CReportListCtrl;
class CWorkspace;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The "Diagram Ordering" panel: the choice of pairs or triples, criterion and diagram kind
// on the left, the best ten of the ranking as a strip of small diagrams in the middle, and
// on the right the elements the pointer is over elsewhere, with the sets holding each,
// which can be saved as text.
class CRFFFormView : public QWidget {
public:
    // The object names of the panel and of its controls, which tests find them by.
    static constexpr char kPanelName[] = "rankingPanel";
    static constexpr char kDomainLabel[] = "rankingDomainLabel";
    static constexpr char kDomainCombo[] = "rankingDomain";
    static constexpr char kCriterionLabel[] = "rankingCriterionLabel";
    static constexpr char kCriterionCombo[] = "rankingCriterion";
    static constexpr char kDiagramLabel[] = "rankingDiagramLabel";
    static constexpr char kFanRadio[] = "rankingFanRadio";
    static constexpr char kVennRadio[] = "rankingVennRadio";
    static constexpr char kStripFrame[] = "stripFrame";
    static constexpr char kSaveButton[] = "saveElements";
    static constexpr char kElementList[] = "elementList";
    static constexpr char kBackgroundLabel[] = "backgroundLabel";
    static constexpr char kBackgroundEdit[] = "backgroundSize";
    static constexpr char kBackgroundUnit[] = "backgroundUnit";
    static constexpr char kVisibleOnlyCheck[] = "visibleOnly";
    static constexpr char kStrip[] = "strip";
    static constexpr char kRankingStatus[] = "rankingStatus";
    static constexpr char kRankingCancel[] = "rankingCancel";

    // The criterion combo's item texts, in criterion order, and the definitions its
    // tooltip gives.
    static QStringList CriterionNames();
    static QString CriterionDefinitions();

    CRFFFormView(CWorkspace& workspace, CViewLinks* links, CMessageService& messages);
    ~CRFFFormView() override;

    // The file dialog of "Save Elements List"; without one the button saves nothing.
    void SetFileChooser(CFileChooser* files) { files_ = files; }
    // The significance criteria finish their ranking on this thread (tests hold it).
    CBackgroundRanking& BackgroundRanking() { return backgroundRanking_; }
    // Waits for a running ranking and shows its result.
    void FinishBackgroundRankingNow();

    void EnableRanking(bool enable);
    void RecomputeRanking();
    // The panel's choices as a session keeps them, and back; a saved background that the
    // loaded elements outgrow lapses, as a typed one would be refused.
    CSession::RankingSettings Settings() const;
    void ApplySettings(const CSession::RankingSettings& settings);
    // The elements of a highlighted diagram group (a, b, c; -1 for none).
    void ShowGroupElements(int a, int b, int c);
    // The elements of a matrix set row s or of column c (-1 for none).
    void ShowMatrixFocus(int s, int c);
    // The elements of set s with exactly the membership m, or all of them when m is empty.
    void ShowPatternElements(int s, const MembershipBits& m);
    // The named elements with the sets that hold each, in the order given (names no set
    // holds are left out): an enrichment category's elements in the selection.
    void ShowElements(const std::vector<std::string>& names);
    // A column per marked query after the others, its header the query in the query's
    // colour and a check mark on the rows of matching elements; called when the marks change
    // and whenever the list is filled.
    void ShowQueryColumns();
    // Ticking or unticking a set re-ranks when the ranking covers the ticked sets only.
    void OnVisibleSetsChanged();

    COrderedDiagramView* Strip() const { return strip_; }
    CReportListCtrl* ElementList() const { return elementList_; }
    const std::vector<RankingRecord>& Records() const { return records_; }
    const std::vector<COverlapStatistics>& Statistics() const { return statistics_; }
    // The element list as saved: one "element\tbelongs to\n" line per row, in list order.
    std::string ElementListText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row {
        std::string element;
        MembershipBits bits;
        int count = 0;
    };

    void CreateControls();
    void Connect();
    void Layout();
    DiagramKind StripKind() const;
    void OnDiagramKind(DiagramKind kind);
    void OnDomainChanged();
    void OnBackgroundEdited();
    void ShowCriterionInHeader();
    CRankingBuild CountRecords(int domain, int criterion);
    void ShowRanking(int domain, int criterion, bool ranked);
    void StartBackgroundRanking(int domain, int criterion, CRankingBuild build);
    void ShowRankingProgress(std::uint64_t generation, double fractionDone);
    void FinishBackgroundRanking(std::uint64_t generation, int domain, int criterion,
                                 std::optional<CRankingBuild> finished);
    void StopBackgroundRanking();
    void OnCancelRanking();
    void EnableCriteriaOfDomain();
    void RecordSignificance(int domain, int criterion);
    void OnHeaderClicked(int column);
    void OnSave();
    void EnrichListedElements();
    void FillList(const std::vector<Row>& rows);
    void AddSetRows(std::vector<Row>& rows, int s,
                    const std::function<bool(const MembershipBits&)>& accept) const;
    Row MakeRow(const std::string& name, const MembershipBits& bits, int count) const;

    CWorkspace& workspace_;
    CViewLinks* links_;
    CMessageService& messages_;
    CFileChooser* files_ = nullptr;
    QLabel* domainLabel_ = nullptr;
    QComboBox* domain_ = nullptr;
    QComboBox* criterion_ = nullptr;
    QLineEdit* background_ = nullptr;
    QCheckBox* visibleOnly_ = nullptr;
    QButtonGroup* kindRadios_ = nullptr;
    QFrame* stripFrame_ = nullptr;
    COrderedDiagramView* strip_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    CReportListCtrl* elementList_ = nullptr;
    std::vector<QWidget*> controls_;
    CRanking ranking_;
    std::vector<RankingRecord> records_;
    std::vector<COverlapStatistics> statistics_;
    int rankedDomain_ = 1;
    int rankedCriterion_ = kIntersectionSize;
    CBackgroundRanking backgroundRanking_;
    std::uint64_t lastGeneration_ = 0;
    std::uint64_t runningGeneration_ = 0;  // 0: none runs
    // In the main window's status bar, which may go first when the window closes.
    QPointer<QWidget> rankingStatus_;
    QLabel* rankingLabel_ = nullptr;
    std::array<std::uint8_t, 2> sortDirection_ = {0, 0};
};
