/*
 * Builds a dock widget around one tab control and keeps the icon list its tabs draw from. The
 * constructor sets up the tab control and the floating behaviour, and Create then adds the title
 * and object name. Pages and icons can arrive in either order, because AddTab looks its icon up in
 * the stored list and SetImageList updates the tabs already there.
 */
#include "gui/frames/TabDockBar.h"

#include <QMainWindow>
#include <QTabBar>
#include <QTabWidget>

CTabDockBar::CTabDockBar(QMainWindow* parent) : QDockWidget(parent), tabs_(new QTabWidget(this)) {
    tabs_->setObjectName("tabs");
    tabs_->setTabPosition(QTabWidget::South);
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->tabBar()->setFocusPolicy(Qt::NoFocus);
    tabs_->setMinimumSize(kMinimumSize, kMinimumSize);
    setMinimumSize(kMinimumSize, kMinimumSize);
    setWidget(tabs_);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    // A bar that starts floating takes the floating size; docked, it keeps its thickness.
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        if (floating) {
            resize(kFloatingSize, kFloatingSize);
        }
    });
}

bool CTabDockBar::Create(QMainWindow* parent, const QString& title, const QString& objectName) {
    if (parent == nullptr) {
        return false;
    }
    setWindowTitle(title);
    setObjectName(objectName);
    return true;
}

void CTabDockBar::AddTab(int index, const QString& title, QWidget* window) {
    // The icon follows the requested index, and an index outside the list gives an empty icon
    // rather than an error.
    const QIcon image = index >= 0 && index < images_.size() ? images_[index] : QIcon();
    tabs_->insertTab(index, window, image, title);
}

// The tab control's page stack shows the selected page only.
void CTabDockBar::SetActiveTab(int index) {
    tabs_->setCurrentIndex(index);
}

QWidget* CTabDockBar::GetTabWindow(int index) const {
    return tabs_->widget(index);
}

void CTabDockBar::SetImageList(const QList<QIcon>& images) {
    images_ = images;
    // Stops at the shorter of the two lists, so surplus tabs keep the icon they had.
    for (int i = 0; i < tabs_->count() && i < images_.size(); ++i) {
        tabs_->setTabIcon(i, images_[i]);
    }
}
