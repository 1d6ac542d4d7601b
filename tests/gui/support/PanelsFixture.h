#pragma once

#include <QPoint>
#include <QTest>
#include <QTreeWidget>

#include <vector>

#include "gui/app/DocumentView.h"
#include "gui/app/TavrinDoc.h"
#include "gui/diagrams/DiagramView.h"
#include "gui/frames/MainFrame.h"
#include "gui/ranking/RFFFormView.h"
#include "gui/selection/ReportListCtrl.h"
#include "gui/selection/SetSelectionFormView.h"
#include "gui/support/GuiTestSupport.h"

// Remembers every hint the document sends.
class CHintRecorder : public CDocumentView {
public:
    void OnUpdate(UpdateHint hint) override { hints.push_back(hint); }
    int Count(UpdateHint hint) const;
    std::vector<UpdateHint> hints;
};

// A real click on the check box of a row of a report list.
void ClickCheckBox(CReportListCtrl& list, int row);

// The application with six small sets loaded through the Open command, the matrix built
// from them and both panels refreshed as after an import:
//   0 delta (10): g1..g10            3 gamma (3): g1 g30 g31
//   1 Beta  (9):  g1 g2 g3 g11..g16  4 eps   (2): g40 g41
//   2 alpha (4):  g1 g2 g11 g20      5 zeta (12): g1 g2 z1..z10
// g1 lies in five sets, g2 in four.
class PanelsTest : public GuiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CSetSelectionFormView& Selection() const { return *Frame().GetSelectionPanel(); }
    CRFFFormView& Ranking() const { return *Frame().GetRankingPanel(); }
    CTavrinDoc& Document() const { return *app->GetDocument(); }
    template <typename T = QWidget>
    T* Control(QWidget& panel, const char* id) const {
        return panel.findChild<T*>(id);
    }
    // Real clicks on the set list: on a row's check box, or on its size text.
    void ClickCheckBox(int row);
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void ClickHeader(CReportListCtrl& list, int column);
    // A client point of the diagram view that lies in the region; fails when none does.
public:
    static QPoint PointInRegion(const CDiagramView& view, int region);
    std::vector<std::string> SetListColumn(int column) const;

    CHintRecorder recorder;
};
