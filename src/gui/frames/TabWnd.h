#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "qt/QtDrawContext.h"

class CDrawContext;
class CTavrinView;
class CWorkspace;

// The tab window of the treemap frame: one CTavrinView per loaded set, without a visible
// tab strip. Mode 0 shows one view at a time (before the first import); mode 2 shows
// every visible set's view as a tile of the overview, framed in the set's colour.
class CTabWnd : public QWidget {
public:
    static constexpr int kControlId = 4677;
    static constexpr int kFirstViewId = 13576;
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

    void SelectTab(int index);
    void SetTabMode(int mode) { mode_ = mode; }
    void SetTabTitle(int index, const std::string& title);

    // A tab for a set the collection already holds at setIndex.
    bool AddTabForSet(const std::string& title, int setIndex);

    void RemoveExtraTabs();
    void RelayoutOverview();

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

private:
    struct Tab {
        CTavrinView* view = nullptr;
        std::string title;
    };

    void RemoveLastTab();
    void ActivateView(CTavrinView* view);

    CWorkspace& workspace_;
    CQtDrawContext::GlyphCache glyphCache_;
    ViewFactory createView_;
    std::vector<Tab> tabs_;
    int mode_ = kModeSingle;
    int margin_ = 10;
    int current_ = 0;
    bool inLayout_ = false;
    CTavrinView* activeView_ = nullptr;
};
