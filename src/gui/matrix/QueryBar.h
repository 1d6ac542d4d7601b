#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "core/model/Color.h"

class CFileChooser;
class CMessageService;
class CQueryRow;
class CViewLinks;
class CWorkspace;
class QPushButton;
class QVBoxLayout;

// The bar above the matrix with up to four queries on the element attributes, each marked
// in its colour in every view. The workspace's query marks are the queries marked now, in
// the order of their rows; a refused row marks nothing. The bar shows only
// while attributes are loaded.
class CQueryBar : public QWidget {
public:
    static constexpr char kAddQuery[] = "addQuery";

    CQueryBar(CWorkspace& workspace, CViewLinks* links, CFileChooser& files,
              CMessageService& messages, QWidget* parent = nullptr);

    // After attributes were loaded or joined anew, or a session brought its queries: shows
    // the bar when there are attributes, refills the attribute combos, and shows the
    // workspace's queries when they are not those of the rows.
    void ShowWorkspace();

    int RowCount() const { return static_cast<int>(rows_.size()); }
    CQueryRow* Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    // Adds an empty row in the first colour no other row has; null at four rows.
    CQueryRow* AddRow();

    // Where the colour buttons ask for a colour: a colour dialog by default; tests answer.
    using ColourChooser = std::function<std::optional<COLORREF>(COLORREF current)>;
    void SetColourChooser(ColourChooser chooser) { chooseColour_ = std::move(chooser); }

private:
    void Apply(CQueryRow& row);
    void Remove(CQueryRow& row);
    // Marks the rows' queries in the workspace and tells the views.
    void MarkRows();
    static std::string QueryOf(const CQueryRow& row);
    std::vector<std::string> ElementsOf(const CQueryRow& row) const;
    void ExportElements(CQueryRow& row);
    void AddAsSet(CQueryRow& row);
    void Enrich(CQueryRow& row);
    COLORREF FreeColour() const;
    void FollowRowCount();

    CWorkspace& workspace_;
    CViewLinks* links_;
    CFileChooser& files_;
    CMessageService& messages_;
    ColourChooser chooseColour_;
    QVBoxLayout* rowsLayout_ = nullptr;
    QPushButton* addQuery_ = nullptr;
    std::vector<CQueryRow*> rows_;
};
