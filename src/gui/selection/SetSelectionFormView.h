#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QScrollArea>

#include "core/diagrams/DiagramModel.h"
#include "core/model/FilterMode.h"
#include "gui/app/DocumentView.h"

class CDiagramView;
class CViewLinks;
class CReportListCtrl;
class CWorkspace;
class QAbstractButton;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;

// The "Dynamic Control" panel: a check-box list of the sets (checked = visible everywhere)
// with a search field that narrows the rows shown by name,
// a working list of two or three sets whose Fan or Venn diagram it draws, and a slider
// that filters or greys elements by the number of sets holding them. It owns no set data:
// every tick, sort and filter goes into the collection, which announces it; the main frame
// follows the announcement, and this panel shows it through the Show... calls below.
class CSetSelectionFormView : public QScrollArea {
public:
    // The object names of the panel and of its controls, which tests find them by.
    static constexpr char kPanelName[] = "setSelectionPanel";
    static constexpr char kHeading[] = "heading";
    static constexpr char kCheckAll[] = "checkAll";
    static constexpr char kUncheckAll[] = "uncheckAll";
    static constexpr char kSetList[] = "setList";
    static constexpr char kSearch[] = "setSearch";
    static constexpr char kAdd[] = "addToDiagram";
    static constexpr char kDelete[] = "deleteFromDiagram";
    static constexpr char kClear[] = "clearDiagram";
    static constexpr char kDiagramList[] = "diagramList";
    static constexpr char kFanRadio[] = "fanRadio";
    static constexpr char kVennRadio[] = "vennRadio";
    static constexpr char kDiagramFrame[] = "diagramFrame";
    static constexpr char kSliderGroup[] = "thresholdGroup";
    static constexpr char kSlider[] = "thresholdSlider";
    static constexpr char kThresholdEdit[] = "thresholdEdit";
    static constexpr char kModeGroup[] = "filterModeGroup";
    static constexpr char kFilterOutRadio[] = "filterOutRadio";
    static constexpr char kGrayOutRadio[] = "grayOutRadio";
    static constexpr char kDiagramView[] = "diagramView";

    CSetSelectionFormView(CWorkspace& workspace, CViewLinks* links);

    void RefreshSetList();
    // What the panel shows of an announced change of the sets: the list filled anew after
    // the sets moved (unless the list's own header gave the order), its check marks after
    // ticks, the slider after a filter.
    void ShowSetsAnew();
    void ShowTicks();
    void ShowFilter();
    void EnableControls(bool enable);
    bool ControlsEnabled() const;
    // Replaces the diagram list by the sets a, b, c (below 0: none) and draws them.
    void SetDiagramGroup(int a, int b, int c);
    void SetSortIndicator(int column, bool ascending);

    // The sets of the diagram list and the diagram's kind, as a session
    // keeps them, and the way back: the kind checked and the diagram drawn anew.
    std::vector<int> DiagramSets() const;
    DiagramKind GetDiagramKind() const;
    void SetDiagramKind(DiagramKind kind);
    // Moves the slider and the mode to a filter and applies it, as the user would.
    void RestoreFilter(int threshold, FilterMode mode);

    CReportListCtrl* SetList() const { return setList_; }
    QLineEdit* SearchField() const { return search_; }
    QListWidget* DiagramList() const { return diagramList_; }
    QSlider* Slider() const { return slider_; }
    CDiagramView* DiagramView() const { return diagramView_; }
    QWidget* Form() const { return form_; }
    int GetThreshold() const { return threshold_; }
    int GetRowUnit() const;

protected:
    bool viewportEvent(QEvent* event) override;

private:
    struct RowState {
        bool checked = false;
        bool selected = false;
        bool current = false;
        friend bool operator==(const RowState&, const RowState&) = default;
    };

    void CreateControls();
    QPushButton* AddButton(const char* id, const QString& text);
    QRadioButton* AddRadio(const char* id, const QString& text, QButtonGroup* group, int value);
    void Layout();
    void ApplySearch();
    void Connect();

    RowState StateOfRow(int row) const;
    void RememberRowStates();
    void OnRowStatesChanged();
    void OnRowChanged(int row, const RowState& before, const RowState& after);
    void OnCheckAll(bool check);
    void OnSliderAction(int action);
    void OnSliderScroll(int position);
    void OnHeaderClicked(int column);
    void OnAdd();
    void OnDelete();
    void OnClear();
    void OnDiagramKind(DiagramKind kind);
    void ShowDiagram();
    void EmptyDiagramList();
    void EnableDiagramButtons(int rows);
    bool RelayoutOverview();
    void SendHint(UpdateHint hint);

    CWorkspace& workspace_;
    CViewLinks* links_;
    QWidget* form_;
    QLabel* heading_ = nullptr;
    QLineEdit* search_ = nullptr;
    CReportListCtrl* setList_ = nullptr;
    QListWidget* diagramList_ = nullptr;
    QFrame* diagramFrame_ = nullptr;
    CDiagramView* diagramView_ = nullptr;
    QGroupBox* sliderGroup_ = nullptr;
    QSlider* slider_ = nullptr;
    QLineEdit* thresholdEdit_ = nullptr;
    QGroupBox* modeGroup_ = nullptr;
    QButtonGroup* kindRadios_ = nullptr;
    QButtonGroup* modeRadios_ = nullptr;
    std::vector<QWidget*> controls_;
    int threshold_ = 1;
    std::array<std::uint8_t, 2> sortDirection_ = {0, 0};
    bool listReady_ = false;
    // While the header's sort puts its order into the collection.
    bool listGivesOrder_ = false;
    std::vector<RowState> rowStates_;
};
