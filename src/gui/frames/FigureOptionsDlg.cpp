/*
 * Lets the user choose how a figure is laid out before it is saved and hands the choice back as a
 * CFigureLayout. The constructor builds the controls and fills them from the figure and the
 * previous layout, EnableWidthFields keeps the paper fields in step with the radio buttons, and
 * Layout reads the controls once the dialog has been accepted.
 */
#include "gui/frames/FigureOptionsDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "qt/MatrixPageFit.h"

CFigureOptionsDlg::CFigureOptionsDlg(QWidget* parent, const CFigure& figure,
                                     const CFigureLayout& last)
    : QDialog(parent) {
    setObjectName(kDialogName);
    setWindowTitle("Export Figure");
    auto* layout = new QVBoxLayout(this);

    asShown_ = new QRadioButton(
        QString("As shown (%1 \u00d7 %2 pixels)").arg(figure.width).arg(figure.height), this);
    asShown_->setObjectName(kIdcAsShown);
    onPaper_ = new QRadioButton("Width on paper:", this);
    onPaper_->setObjectName(kIdcOnPaper);
    auto* group = new QButtonGroup(this);
    group->addButton(asShown_);
    group->addButton(onPaper_);

    width_ = new QDoubleSpinBox(this);
    width_->setObjectName(kIdcWidth);
    width_->setDecimals(1);
    width_->setRange(1, 10000);
    unit_ = new QComboBox(this);
    unit_->setObjectName(kIdcUnit);
    unit_->addItems({"mm", "in"});
    dpi_ = new QSpinBox(this);
    dpi_->setObjectName(kIdcDpi);
    dpi_->setRange(50, 2400);
    dpi_->setSuffix(" dpi");
    dpi_->setToolTip("Pixels per inch of a PNG file; SVG and PDF pages take the width itself");
    auto* paperRow = new QHBoxLayout;
    paperRow->addWidget(onPaper_);
    paperRow->addWidget(width_);
    paperRow->addWidget(unit_);
    paperRow->addWidget(new QLabel("at", this));
    paperRow->addWidget(dpi_);
    layout->addWidget(asShown_);
    layout->addLayout(paperRow);

    caption_ = new QCheckBox("Caption line:", this);
    caption_->setObjectName(kIdcCaption);
    auto* captionText = new QLabel(QString::fromStdString(figure.caption), this);
    captionText->setWordWrap(true);
    captionText->setMaximumWidth(480);
    layout->addWidget(caption_);
    layout->addWidget(captionText);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText("Save...");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // A figure that carries a relayout function can be laid out for a page; without one the paper
    // choice is disabled, and "As shown" is checked even if the last layout had a width.
    const bool pageWidth = static_cast<bool>(figure.relayout);
    onPaper_->setEnabled(pageWidth);
    if (!pageWidth) {
        onPaper_->setToolTip("Only the matrix is laid out for a width on paper");
    }
    (pageWidth && last.widthMm > 0 ? onPaper_ : asShown_)->setChecked(true);
    // The unit box starts at "mm", so the stored millimetres go in unconverted, rounded to one
    // decimal: 3.3 in comes back as 83.8 mm. With no stored width the field starts at 180.
    width_->setValue(last.widthMm > 0 ? last.widthMm : 180);
    dpi_->setValue(last.dpi);
    caption_->setEnabled(!figure.caption.empty());
    caption_->setChecked(last.caption && !figure.caption.empty());
    captionText->setEnabled(!figure.caption.empty());
    connect(onPaper_, &QRadioButton::toggled, this, [this] { EnableWidthFields(); });
    // The toggled signal comes only when the button changes, so a dialog that opens with "As
    // shown" needs this call to grey the fields out.
    EnableWidthFields();
}

void CFigureOptionsDlg::EnableWidthFields() {
    const bool on = onPaper_->isChecked();
    width_->setEnabled(on);
    unit_->setEnabled(on);
    dpi_->setEnabled(on);
}

CFigureLayout CFigureOptionsDlg::Layout() const {
    CFigureLayout chosen;
    // With "As shown" the width keeps its default, while dpi and caption are filled in either way.
    // Inches are converted here: 2 in gives 50.8 mm.
    if (onPaper_->isChecked()) {
        chosen.widthMm =
            unit_->currentIndex() == 1 ? width_->value() * kMillimetresPerInch : width_->value();
    }
    chosen.dpi = dpi_->value();
    chosen.caption = caption_->isChecked();
    return chosen;
}
