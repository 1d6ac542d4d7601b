#pragma once

#include <QDialog>

#include "qt/FigureWriter.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
class QSpinBox;

// The Export Figure dialog, before the file is chosen: the figure as the view shows it, or
// as wide on paper as asked (mm or in) at a dpi, which the PNG records (a file asking for
// twice the size with "@2x" does not go with a width); and a caption line naming what the
// figure shows. A figure that cannot be laid out for a page keeps its size; one without a
// caption offers none.
class CFigureOptionsDlg : public QDialog {
public:
    // The object names of the dialog and of its controls, which tests find them by.
    static constexpr char kDialogName[] = "figureOptionsDialog";
    static constexpr char kIdcAsShown[] = "figureAsShown";
    static constexpr char kIdcOnPaper[] = "figureOnPaper";
    static constexpr char kIdcWidth[] = "figurePageWidth";
    static constexpr char kIdcUnit[] = "figurePageUnit";
    static constexpr char kIdcDpi[] = "figureDpi";
    static constexpr char kIdcCaption[] = "figureCaption";

    // Opens with the layout chosen last; a width on paper is offered only for a figure that
    // can be laid out again for it.
    CFigureOptionsDlg(QWidget* parent, const CFigure& figure, const CFigureLayout& last);

    CFigureLayout Layout() const;

private:
    void EnableWidthFields();

    QRadioButton* asShown_ = nullptr;
    QRadioButton* onPaper_ = nullptr;
    QDoubleSpinBox* width_ = nullptr;
    QComboBox* unit_ = nullptr;
    QSpinBox* dpi_ = nullptr;
    QCheckBox* caption_ = nullptr;
};
