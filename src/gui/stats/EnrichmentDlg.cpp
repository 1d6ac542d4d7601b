/*
 * Builds the form that turns the last enrichment's settings into the next one's. The constructor
 * fills the widgets from the last settings and the offered collections, and the helpers keep the
 * collection list free of repeated paths and the background fields in step with the radio buttons.
 * Nothing is written back while the user edits: accept() reads every widget into a fresh settings
 * object, checks it, and replaces settings_ only when all checks pass. A caller should therefore
 * read Settings() only after the dialog was accepted, since before that it still returns the last
 * settings.
 */
#include "gui/stats/EnrichmentDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "core/import/CLocaleNumbers.h"
#include "qt/FileChooser.h"
#include "qt/MessageService.h"

namespace {

constexpr int kLargestBound = 1000000;
constexpr long kLargestBackground = 999999999999;

// The value is brought into 0 to 1000000 first, so a remembered -5 shows as 0. The box has no
// parent here; the layout it is added to gives it one.
QSpinBox* BoundBox(const QString& name, int value) {
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(0, kLargestBound);
    box->setValue(std::clamp(value, 0, kLargestBound));
    return box;
}

}  // namespace

// settings_ starts as a copy of the last settings, so a cancelled dialog leaves it unchanged. A
// remembered count of 0 or less shows as an empty field rather than as a number the user would
// have to delete.
CEnrichmentDlg::CEnrichmentDlg(QWidget* parent, CFileChooser& files, CMessageService& messages,
                               const std::vector<std::string>& offered,
                               const CEnrichmentSettings& last, const QString& selection)
    : QDialog(parent),
      files_(files),
      messages_(messages),
      settings_(last),
      collections_(new QListWidget),
      categoryMin_(BoundBox("categoryMin", last.bounds.minSize)),
      categoryMax_(BoundBox("categoryMax", last.bounds.maxSize)),
      loadedBackground_(new QRadioButton("The loaded elements")),
      fileBackground_(new QRadioButton("The elements of a file:")),
      countBackground_(new QRadioButton("A number of elements:")),
      backgroundFile_(new QLineEdit(QString::fromStdString(last.backgroundFile))),
      backgroundCount_(new QLineEdit(
          last.backgroundCount > 0 ? QString::number(last.backgroundCount) : QString())) {
    setObjectName("enrichmentDialog");
    setWindowTitle("Enrichment");
    auto* layout = new QVBoxLayout(this);
    auto* about = new QLabel("Test " + selection + " against the categories of:");
    about->setWordWrap(true);
    layout->addWidget(about);

    collections_->setObjectName("enrichmentCollections");
    for (const std::string& path : offered) {
        // With no collections remembered, only the first offered one is ticked, so OK works at
        // once. Otherwise the ticks follow the last run: offered {a, b} with last {b, c} leaves a
        // unticked and ticks b.
        const bool ticked = std::find(last.collections.begin(), last.collections.end(), path) !=
                            last.collections.end();
        AddCollectionRow(path, ticked || (last.collections.empty() && path == offered.front()));
    }
    // Collections used last time but not offered now are appended ticked, like c in that example,
    // so repeating a run does not silently drop one.
    for (const std::string& path : last.collections) {
        if (std::find(offered.begin(), offered.end(), path) == offered.end()) {
            AddCollectionRow(path, true);
        }
    }
    layout->addWidget(collections_);
    auto* add = new QPushButton("Add...");
    add->setObjectName("addCollection");
    connect(add, &QPushButton::clicked, this, [this] { AddCollections(); });
    layout->addWidget(add, 0, Qt::AlignLeft);

    auto* bounds = new QFormLayout;
    bounds->addRow("Smallest category (elements in the background):", categoryMin_);
    bounds->addRow("Largest category:", categoryMax_);
    layout->addLayout(bounds);

    // The three radio buttons end up as children of this one group box, even those in nested rows,
    // and that shared parent is what makes Qt keep them mutually exclusive.
    auto* background = new QGroupBox("Background");
    auto* choices = new QVBoxLayout(background);
    loadedBackground_->setObjectName("loadedBackground");
    fileBackground_->setObjectName("fileBackground");
    countBackground_->setObjectName("countBackground");
    backgroundFile_->setObjectName("backgroundFile");
    backgroundCount_->setObjectName("backgroundCount");
    auto* browse = new QPushButton("Browse...");
    browse->setObjectName("chooseBackgroundFile");
    connect(browse, &QPushButton::clicked, this, [this] { ChooseBackgroundFile(); });
    choices->addWidget(loadedBackground_);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileBackground_);
    fileRow->addWidget(backgroundFile_, 1);
    fileRow->addWidget(browse);
    choices->addLayout(fileRow);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(countBackground_);
    countRow->addWidget(backgroundCount_, 1);
    choices->addLayout(countRow);
    layout->addWidget(background);
    using Kind = CEnrichmentBackground::Kind;
    (last.background == Kind::kList    ? fileBackground_
     : last.background == Kind::kCount ? countBackground_
                                       : loadedBackground_)
        ->setChecked(true);
    // Changing the choice toggles two buttons, one off and one on, so the slot runs twice; it only
    // reads the current state, so that does no harm.
    for (QRadioButton* kind : {loadedBackground_, fileBackground_, countBackground_}) {
        connect(kind, &QRadioButton::toggled, this, [this] { FollowBackgroundKind(); });
    }
    // The initial button was checked before the signals were connected, so the fields need this
    // first update by hand.
    FollowBackgroundKind();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("ok");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancel");
    // accept is virtual, so OK reaches the override below with its checks, although the base class
    // is named here.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Rows are identified by the full path held in Qt::UserRole, as the visible text is only the part
// after the last slash: /x/go.gmt and /y/go.gmt both read go.gmt but stay separate rows. Adding a
// path already listed only sets its tick. Paths are compared as exact text.
void CEnrichmentDlg::AddCollectionRow(const std::string& path, bool ticked) {
    for (int row = 0; row < collections_->count(); ++row) {
        if (collections_->item(row)->data(Qt::UserRole).toString().toStdString() == path) {
            collections_->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
            return;
        }
    }
    const QString full = QString::fromStdString(path);
    auto* item = new QListWidgetItem(full.section('/', -1));
    item->setData(Qt::UserRole, full);
    item->setToolTip(full);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    collections_->addItem(item);
}

void CEnrichmentDlg::AddCollections() {
    const auto chosen = files_.ChooseOpenFiles(
        this, {"Add gene-set collections", "gmt",
               "Gene-set collections (*.gmt;*.gmx;*.gmt.gz;*.gmx.gz)|*.gmt;*.gmx;*.gmt.gz;*.gmx.gz|"
               "All files (*.*)|*.*||",
               true});
    // A cancelled chooser gives no value and becomes an empty list, so the rows stay as they were.
    // Files picked here are ticked at once, including ones that were listed but unticked.
    for (const std::string& path : chosen.value_or(std::vector<std::string>{})) {
        AddCollectionRow(path, true);
    }
}

void CEnrichmentDlg::ChooseBackgroundFile() {
    const auto chosen = files_.ChooseOpenFiles(
        this, {"Background elements", "txt",
               "Text (*.txt;*.txt.gz)|*.txt;*.txt.gz|All files (*.*)|*.*||"});
    if (chosen && !chosen->empty()) {
        backgroundFile_->setText(QString::fromStdString(chosen->front()));
        // Picking a file also selects the file background, and the toggled signal then enables its
        // field. After a cancel, both the text and the choice stay.
        fileBackground_->setChecked(true);
    }
}

// Disabling a field keeps its text, so switching between the kinds of background and back loses
// nothing typed.
void CEnrichmentDlg::FollowBackgroundKind() {
    backgroundFile_->setEnabled(fileBackground_->isChecked());
    backgroundCount_->setEnabled(countBackground_->isChecked());
}

// Each failed check shows a message and returns without calling QDialog::accept, which keeps the
// dialog open with settings_ untouched.
void CEnrichmentDlg::accept() {
    CEnrichmentSettings chosen;
    for (int row = 0; row < collections_->count(); ++row) {
        const QListWidgetItem* item = collections_->item(row);
        if (item->checkState() == Qt::Checked) {
            chosen.collections.push_back(item->data(Qt::UserRole).toString().toStdString());
        }
    }
    if (chosen.collections.empty()) {
        messages_.ShowMessage(this, "Tick at least one gene-set collection.");
        return;
    }
    chosen.bounds = {categoryMin_->value(), categoryMax_->value()};
    // Equal bounds pass: 10 and 10 admits one size, while 11 and 10 is refused.
    if (chosen.bounds.minSize > chosen.bounds.maxSize) {
        messages_.ShowMessage(this, "The smallest category size is above the largest.");
        return;
    }
    using Kind = CEnrichmentBackground::Kind;
    // Only the chosen kind's value is stored; text in the other field is not carried into the
    // settings. With the loaded elements chosen, neither branch runs and the background members
    // keep their defaults.
    if (fileBackground_->isChecked()) {
        chosen.background = Kind::kList;
        chosen.backgroundFile = backgroundFile_->text().trimmed().toStdString();
        if (chosen.backgroundFile.empty()) {
            messages_.ShowMessage(this, "Choose the file of the background's elements.");
            return;
        }
    } else if (countBackground_->isChecked()) {
        chosen.background = Kind::kCount;
        const auto count = ParseWholeNumber<long>(backgroundCount_->text().trimmed().toStdString(),
                                                  1, kLargestBackground);
        if (!count) {
            messages_.ShowMessage(this, "The background takes a whole number of elements.");
            return;
        }
        chosen.backgroundCount = *count;
    }
    // Settings must be in place before the base call, which closes the dialog and lets the caller
    // read them.
    settings_ = chosen;
    QDialog::accept();
}
