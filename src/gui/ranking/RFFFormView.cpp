#include "gui/ranking/RFFFormView.h"

#include <utility>

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "core/matrix/MatrixExport.h"
#include "core/model/Workspace.h"
#include "gui/app/ViewLinks.h"
#include "gui/diagrams/OrderedDiagramView.h"
#include "gui/help/HelpWindow.h"
#include "gui/selection/ListSorter.h"
#include "gui/selection/ReportListCtrl.h"
#include "qt/FileChooser.h"
#include "qt/MessageService.h"
#include "qt/SaveWholeFile.h"

namespace {
constexpr const char* kSaveFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";

QString IdName(int id) {
    return QString::number(id);
}
// What's This? texts of the controls, by control id.
void DescribeControls(const QWidget& panel) {
    static constexpr std::pair<int, const char*> kTexts[] = {
        {CRFFFormView::kDomainCombo, "Ranks every pair or every triple of the loaded sets."},
        {CRFFFormView::kCriterionCombo,
         "What the pairs or triples are ranked by: the overlap metric (the shared share of "
         "their union) or the intersection size (the number of elements all of them hold). "
         "Help > Tavrin Help gives the formulas."},
        {CRFFFormView::kFanRadio, "Draws the best ten as Fan diagrams."},
        {CRFFFormView::kVennRadio, "Draws the best ten as Venn diagrams."},
        {CRFFFormView::kStripId,
         "The best ten pairs or triples, on one scale; equal values share a rank. Point at a "
         "diagram to list its elements, click a rank label to open the diagram in the "
         "Control Bar."},
        {CRFFFormView::kSaveButton, "Saves the element list below as a text file."},
        {CRFFFormView::kElementList,
         "The elements under the pointer in any view, with the sets each belongs to. Click a "
         "column header to sort."},
    };
    for (const auto& [id, text] : kTexts) {
        if (auto* control = panel.findChild<QWidget*>(IdName(id))) {
            control->setWhatsThis(text);
        }
    }
}
}  // namespace

CRFFFormView::CRFFFormView(CWorkspace& workspace, CViewLinks* links, CMessageService& messages)
    : workspace_(workspace), links_(links), messages_(messages), ranking_(workspace.collection) {
    setObjectName(IdName(kPanelId));
    CreateControls();
    Connect();
    EnableRanking(false);
}

void CRFFFormView::CreateControls() {
    auto label = [this](int id, const QString& text) {
        auto* widget = new QLabel(text, this);
        widget->setObjectName(IdName(id));
        controls_.push_back(widget);
        return widget;
    };
    auto combo = [this](int id, const QStringList& items) {
        auto* widget = new QComboBox(this);
        widget->setObjectName(IdName(id));
        widget->addItems(items);
        widget->setCurrentIndex(1);
        controls_.push_back(widget);
        return widget;
    };
    domainLabel_ = label(kDomainLabel, "Domain:");
    domain_ = combo(kDomainCombo, {"between two sets", "among three sets"});
    label(kCriterionLabel, "Ranking criteria:");
    criterion_ = combo(kCriterionCombo, {"overlap metric", "intersection size"});
    label(kDiagramLabel, "Diagram:");
    kindRadios_ = new QButtonGroup(this);
    for (auto [id, text, value] :
         {std::tuple{kFanRadio, "Fan Diagram", 0}, std::tuple{kVennRadio, "Venn Diagram", 1}}) {
        auto* radio = new QRadioButton(text, this);
        radio->setObjectName(IdName(id));
        kindRadios_->addButton(radio, value);
        controls_.push_back(radio);
    }
    kindRadios_->button(0)->setChecked(true);

    stripFrame_ = new QFrame(this);
    stripFrame_->setObjectName(IdName(kStripFrame));
    stripFrame_->setFrameShape(QFrame::Box);
    controls_.push_back(stripFrame_);
    strip_ = new COrderedDiagramView(workspace_, links_, this);
    strip_->setObjectName(IdName(kStripId));
    controls_.push_back(strip_);

    saveButton_ = new QPushButton("Save Elements List", this);
    saveButton_->setObjectName(IdName(kSaveButton));
    controls_.push_back(saveButton_);
    elementList_ = new CReportListCtrl(this);
    elementList_->setObjectName(IdName(kElementList));
    elementList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    elementList_->setHeaderLabels({"element", "belongs to"});
    elementList_->FitColumnWidths(-1, 0);
    controls_.push_back(elementList_);
    DescribeControls(*this);
    strip_->setProperty(kHelpPageProperty, "diagrams.html#strip");
}

void CRFFFormView::Connect() {
    for (QComboBox* combo : {domain_, criterion_}) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { RecomputeRanking(); });
    }
    connect(kindRadios_, &QButtonGroup::idClicked, this, [this](int id) { OnDiagramKind(id + 1); });
    connect(elementList_->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { OnHeaderClicked(column); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { OnSave(); });
}

void CRFFFormView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

void CRFFFormView::Layout() {
    const int wC = domain_->sizeHint().width();
    const int hC = domain_->sizeHint().height();
    const int hL = domainLabel_->sizeHint().height();
    const int w = width();
    const int h = height();
    const int q = w / 4;
    auto place = [this](int id, int x, int y, int width, int height) {
        findChild<QWidget*>(IdName(id), Qt::FindDirectChildrenOnly)
            ->setGeometry(x, y, width, height);
    };
    place(kDomainLabel, 3, 3, wC, hL);
    place(kDomainCombo, 3, hL + 6, wC, hC);
    place(kCriterionLabel, 3, hL + hC + 12, wC, hL);
    place(kCriterionCombo, 3, 2 * hL + hC + 15, wC, hC);
    place(kDiagramLabel, 3, 2 * hL + 2 * hC + 24, wC, hL);
    place(kFanRadio, 3, 3 * hL + 2 * hC + 27, wC, hL);
    place(kVennRadio, 3, 4 * hL + 2 * hC + 30, wC, hL);
    place(kStripFrame, wC + 6, 3, w - q - wC - 9, h - 6);
    strip_->setGeometry(stripFrame_->geometry());
    place(kSaveButton, w - q, 3, q, hC);
    place(kElementList, w - q, hC + 6, q, h - hC - 9);
}

void CRFFFormView::EnableRanking(bool enable) {
    for (QWidget* control : controls_) {
        control->setEnabled(enable);
    }
}

int CRFFFormView::StripKind() const {
    return std::max(0, kindRadios_->checkedId()) + 1;
}

void CRFFFormView::RecomputeRanking() {
    const int d = domain_->currentIndex();
    const int c = criterion_->currentIndex();
    if (c == -1) {
        return;
    }
    records_.clear();
    if (d == 0) {
        ranking_.RankPairs(c);
        records_ = ranking_.Records();
    } else if (d == 1) {
        ranking_.RankTriples(c);
        records_ = ranking_.Records();
    }
    strip_->horizontalScrollBar()->setValue(0);
    strip_->ShowRanking(records_, static_cast<int>(records_.size()), StripKind());
}

void CRFFFormView::OnDiagramKind(int kind) {
    if (records_.empty()) {
        return;
    }
    strip_->horizontalScrollBar()->setValue(0);
    strip_->ShowRanking(records_, static_cast<int>(records_.size()), kind);
}

void CRFFFormView::OnHeaderClicked(int column) {
    if (elementList_->topLevelItemCount() == 0 || column < 0 || column > 1) {
        return;
    }
    auto& direction = sortDirection_[static_cast<std::size_t>(column)];
    direction = direction == 1 ? 0 : 1;
    {
        CListSorter sorter(*elementList_, column, false);
        sorter.Sort(direction == 1);
    }
    elementList_->ShowSortArrow(column, direction == 1);
}

CRFFFormView::Row CRFFFormView::MakeRow(const std::string& name, const MembershipBits& bits,
                                        int count) const {
    return {name, FormatMemberships(workspace_.collection, bits, count)};
}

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

void CRFFFormView::ShowGroupElements(int a, int b, int c) {
    std::vector<Row> rows;
    if (a != -1) {
        MembershipBits group;
        for (int s : {a, b, c}) {
            if (s >= 0 && b != -1) {
                group.Set(static_cast<std::size_t>(s));
            }
        }
        AddSetRows(rows, a, [&group](const MembershipBits& m) { return (m & group) == group; });
    }
    FillList(rows);
}

void CRFFFormView::ShowMatrixFocus(int s, int c) {
    std::vector<Row> rows;
    const CPermMatrix& matrix = workspace_.matrix;
    if (c == -1) {
        AddSetRows(rows, s, [](const MembershipBits&) { return true; });
    } else if (c >= 0 && c < matrix.GetColumnCount()) {
        const auto column = static_cast<std::size_t>(c);
        rows.push_back(MakeRow(matrix.elements[column], matrix.membership[column],
                               matrix.membershipCount[column]));
        const CColumnGroup& group = matrix.columnGroups[column];
        for (int m = group.firstMember; m < group.firstMember + group.extra; ++m) {
            const auto u =
                static_cast<std::size_t>(matrix.groupMembers[static_cast<std::size_t>(m)]);
            rows.push_back(
                MakeRow(matrix.universeNames[u], matrix.universeBits[u], matrix.universeCounts[u]));
        }
    }
    FillList(rows);
}

void CRFFFormView::ShowPatternElements(int s, const MembershipBits& m) {
    std::vector<Row> rows;
    if (s != -1) {
        AddSetRows(rows, s, [&m](const MembershipBits& bits) { return m.None() || bits == m; });
    }
    FillList(rows);
}

void CRFFFormView::FillList(const std::vector<Row>& rows) {
    elementList_->setUpdatesEnabled(false);
    elementList_->clear();
    if (rows.empty()) {
        elementList_->setUpdatesEnabled(true);
        return;
    }
    QList<QTreeWidgetItem*> items;
    for (const auto& [element, sets] : rows) {
        items.append(
            new QTreeWidgetItem({QString::fromStdString(element), QString::fromStdString(sets)}));
    }
    elementList_->addTopLevelItems(items);
    elementList_->setUpdatesEnabled(true);
    sortDirection_ = {0, 0};
    elementList_->ShowSortArrow(-1, false);
    elementList_->FitColumnWidths(-1, 0);
}

std::string CRFFFormView::ElementListText() const {
    std::string text;
    for (int row = 0; row < elementList_->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = elementList_->topLevelItem(row);
        text += item->text(0).toStdString() + '\t' + item->text(1).toStdString() + '\n';
    }
    return text;
}

// Written through a save file, so a failed write never leaves a truncated file behind.
void CRFFFormView::OnSave() {
    if (elementList_->topLevelItemCount() == 0 || files_ == nullptr) {
        return;
    }
    const auto path = files_->ChooseSaveFile(this, CFileRequest{"", "txt", kSaveFilter, false});
    if (!path) {
        return;
    }
    std::string error;
    if (!SaveWholeFile(*path, ElementListText(), error)) {
        messages_.ShowMessage(this, "Cannot save the elements list to " + *path + ": " + error);
    }
}
