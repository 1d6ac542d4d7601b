#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "qt/QtDrawContext.h"

class CDrawContext;
class CTavrinView;
class CWorkspace;
class QScrollBar;
class QWheelEvent;

// The tab window of the treemap frame: one CTavrinView per loaded set, without a visible
// tab strip. Mode 0 shows one view at a time (before the first import); mode 2 shows
// every visible set's view as a tile of the overview, framed in the set's colour, or one
// set alone, large enough for every element, scrolling when even small cells do not fit.
class CTabWnd : public QWidget {
public:
    static constexpr int kModeSingle = 0;
    static constexpr int kModeOverview = 2;

    // Makes the view of a new tab as a child of the tab window; null when it cannot.
    using ViewFactory = std::function<CTavrinView*(CTabWnd& parent)>;

    CTabWnd(CWorkspace& workspace, ViewFactory createView, QWidget* parent);

    bool AddTabView(const std::string& title);
    CTavrinView* GetLastView() const;
    CTavrinView* GetView(int index) const;
    int GetTabCount() const { return static_cast<int>(tabs_.size()); }
    const std::string& GetTabTitle(int index) const;
    int GetCurrentTab() const { return current_; }
    int GetMode() const { return mode_; }
    int GetMargin() const { return margin_; }

    void SelectTab(int index);
    void SetTabMode(int mode) { mode_ = mode; }
    void SetTabTitle(int index, const std::string& title);

    // A tab for a set the collection already holds at setIndex.
    bool AddTabForSet(const std::string& title, int setIndex);

    void RemoveExtraTabs();
    void RelayoutOverview();
    // Shows the overview's set alone, or the whole overview again when it is shown alone
    // already; a set that is hidden or gone returns to the overview too.
    void ToggleSetAlone(int setIndex);
    // The set shown alone, or -1 for the overview.
    int GetAloneSet() const { return aloneSet_; }
    QScrollBar* AloneScrollBar() const { return aloneBar_; }
    // Scrolls the set shown alone by the wheel; false when there is nothing to scroll.
    bool ScrollAlone(QWheelEvent* event);

    // White, and in the overview a frame fading from each visible set's colour to white
    // in the margin around its view.
    void Draw(CDrawContext& dc) const;
    // The view that has the focus of the frame: the current tab's.
    CTavrinView* GetActiveView() const { return activeView_; }
    // Element glyphs painted once and copied afterwards, shared by every set view.
    CQtDrawContext::GlyphCache& GetGlyphCache() { return glyphCache_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The frame resizes the tab window over its whole client area; the overview follows.
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Tab {
        CTavrinView* view = nullptr;
        std::string title;
    };

    void RemoveLastTab();
    void ActivateView(CTavrinView* view);
    bool LayoutAlone();
    void PlaceAloneView();

    CWorkspace& workspace_;
    CQtDrawContext::GlyphCache glyphCache_;
    ViewFactory createView_;
    std::vector<Tab> tabs_;
    int mode_ = kModeSingle;
    int margin_ = 10;
    int current_ = 0;
    bool inLayout_ = false;
    CTavrinView* activeView_ = nullptr;
    int aloneSet_ = -1;
    QScrollBar* aloneBar_ = nullptr;
};
